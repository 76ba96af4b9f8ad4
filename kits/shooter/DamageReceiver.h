#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace gw {

class Rigidbody;
class Transform;

// What the kit's weapons hit: the character-damage component a game fills in with its own health
// and death rules. A weapon looks for it on the struck collider's object and above.
class DamageReceiver : public Component {
  public:
    virtual void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Transform* attacker,
                             bool isPlayer, bool isExplosion, Rigidbody* hitBody, float bodyForce) = 0;
};

} // namespace gw
