#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gw {

// Brings a set of props that several missions share to where the current mission is played:
// when the scene wakes, the object takes the position and rotation of the spot listed for the
// mission (`spots[i]` for `missions[i]`); in any other mission it stays where the scene put it.
// The loader's snow field rides on one, since the two snow missions are far apart on the map.
class MissionSpot : public Component {
  public:
    std::vector<int> missions;
    std::vector<Ref<Transform>> spots;

    void Awake() override;
};

} // namespace gw
