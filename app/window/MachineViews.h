#pragma once
#include "app/window/ControlsTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "kits/camrig/OrbitView.h"

namespace gw {

class Camera;
class World;
struct RenderView;

// The window's views of the machine being worked: an orbit around it that neither tilts with the
// arm nor spins with the cab, a seat in the cab, and the game's own follow view. They only change
// what is drawn: the game's cameras keep running underneath, and any camera the game turns on
// besides its working and chase cameras (a close-up, a showcase, a hand-over) shows as the game
// frames it.
class MachineViews {
  public:
    enum class View { Orbit = 0, Cab, Follow };

    // The machine and the mode of this frame; a new machine starts in its mode's usual view, the
    // orbit behind it.
    void Update(const World& world, ControlsTable::Mode mode);
    // Player input for the orbit, in degrees and a zoom factor.
    void Turn(float yaw, float pitch) { orbit_.Turn(yaw, pitch); }
    void Zoom(float factor) { orbit_.Zoom(factor); }
    void Cycle();
    // Moves `view` (seen through `picked`) to the chosen view; false when the game's camera stays.
    bool Reframe(const Camera& picked, RenderView& view) const;

    View view() const { return view_; }
    const OrbitView& orbit() const { return orbit_; }
    const Transform* machine() const { return machine_.get(); }
    // The point the orbit circles: above the machine's base, where its cab is.
    Vector3 Centre() const;
    static const char* Name(View view);

  private:
    View view_ = View::Follow;
    OrbitView orbit_;
    Ref<Transform> machine_;
    Ref<Transform> cab_; // the part that turns with the seat (the machine itself when nothing does)
};

} // namespace gw
