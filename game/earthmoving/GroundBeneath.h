#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/Terrain.h"

namespace gw {

// On a mission terrain laid over the play area: while the mission terrain is shown, the play
// area's ground beneath it drops to the mission terrain's floor, so the mission terrain is the
// only ground there. A dig below the surrounding ground is then felt by the machines and seen,
// instead of ending on the flat play area under it. Hiding the mission terrain puts the play
// area back exactly as it was, so nothing falls when a mission hides its terrain.
//
// Only play-area samples whose every neighbouring cell lies inside the mission terrain are
// lowered: the play area outside keeps its height right up to the mission terrain's edge.
class GroundBeneath : public Component {
  public:
    Ref<gw::Terrain> ground; // the play area's terrain

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool sunk() const { return sunk_; }

  private:
    void Sink();
    void Raise();

    bool started_ = false;
    bool sunk_ = false;
    int x0_ = 0;
    int z0_ = 0;
    FloatArray2D saved_;
};

} // namespace gw
