#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

// Lights one of seven progress markers: one per full round of 44 unlocked missions.
class ModeView : public Component {
  public:
    Ref<GameObject> flare1;
    Ref<GameObject> flare2;
    Ref<GameObject> flare3;
    Ref<GameObject> flare4;
    Ref<GameObject> flare5;
    Ref<GameObject> flare6;
    Ref<GameObject> flare7;

    static constexpr int kMissionsPerMarker = 44;
    static constexpr int kMarkers = 7;

    void Start() override;

    // The marker (0-based) lit for `unlocked` missions, or -1 when none is changed.
    static int MarkerFor(int unlocked);
};

} // namespace gw
