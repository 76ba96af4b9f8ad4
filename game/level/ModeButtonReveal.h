#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

// Scene logic for the missions where the player switches a machine from driving to work: while
// such a mission is in road driving, its work-mode button stays on screen (the director hides the
// mode buttons whenever driving starts).
class ModeButtonReveal : public Component {
  public:
    std::vector<int> missions;
    Ref<GameObject> button;

    void LateUpdate() override;
};

} // namespace gw
