#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

class ShowcaseCamera;
class VehicleController;

// The vehicle kit's per-scene hub. The active player vehicle is the vehicle whose transform the
// showcase camera targets: the director retargets that camera in every mission, so nobody has to
// keep a second "current vehicle" in step with it.
//
// The driving canvas is the on-screen driving UI; vehicles obey the driving axes only while it is
// shown, which keeps a machine still while the player works its arm or reads a panel.
class VehicleSceneManager : public Component {
  public:
    Ref<ShowcaseCamera> showcaseCamera; // found in the scene when left empty
    Ref<GameObject> drivingCanvas;

    // The first manager that woke and still exists, or null.
    static VehicleSceneManager* Instance() { return instance_.get(); }

    VehicleController* activePlayerVehicle() const;
    bool drivingCanvasShown() const;

    void Awake() override;

  private:
    static inline Ref<VehicleSceneManager> instance_;
};

} // namespace gw
