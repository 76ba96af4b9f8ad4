/*
 * Applies the stored `force` and `torque` once, so both must be set before the start; without a
 * `Rigidbody` it does nothing.
 */
#include "game/sidemodes/ShardPush.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

GW_COMPONENT(ShardPush) {
    t.field("force", &ShardPush::force).field("torque", &ShardPush::torque);
}

void ShardPush::Start() {
    auto* body = GetComponent<Rigidbody>();
    if (!body) return;
    body->AddForce(force, ForceMode::Force);
    body->AddTorque(torque, ForceMode::Force);
}

} // namespace gw
