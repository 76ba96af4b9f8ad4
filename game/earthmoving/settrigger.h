#pragma once
#include "engine/core/Component.h"

namespace gw {

// The filling-angle volume: while the bucket is inside it, the bucket counts as curled far
// enough to take a load. It both raises and clears the flag, so the flag follows the bucket.
class settrigger : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace gw
