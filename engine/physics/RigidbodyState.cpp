#include "engine/physics/RigidbodyState.h"

#include <btBulletDynamicsCommon.h>

namespace gw {

RigidbodyState::RigidbodyState() = default;
RigidbodyState::RigidbodyState(const RigidbodyState&) {}
// The body goes before the compound shape it collides with.
RigidbodyState::~RigidbodyState() {
    body.reset();
}

} // namespace gw
