#pragma once
#include "engine/core/Component.h"

namespace gw {

class Collider;

// A volume that only notes who drives through it; it has no say in the mission.
class successout : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace gw
