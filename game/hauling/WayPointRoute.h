#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gw {

class DirectionalArrow;
class WayPointSystem;

// A mission's route: when its object is shown (with the rest of the mission's goal objects) it
// waits `delay` seconds and then sets the route machine's arrow pointing along `points`, from the
// first to the last. A machine without a route arrow of its own (the big truck) can have the
// guide arrow pointed at the route's last point instead.
class WayPointRoute : public Component {
  public:
    Ref<WayPointSystem> system;
    Ref<DirectionalArrow> arrow;
    std::vector<Ref<Transform>> points;
    float delay = 2.0f;

    void Start() override;
    void Guide();
};

} // namespace gw
