#pragma once
#include "engine/core/Component.h"

namespace gw {

// The emptying-angle volume. It only reports; the emptying angle itself comes from the rig.
class settrigger1 : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace gw
