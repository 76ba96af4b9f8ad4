#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace gw {

class CharacterAnimator;
class CharacterAttack;
class CharacterSpawner;
class FPSPlayer;
class NavigationAgent;

// A soldier's or creature's mind. It notices the player within `sightRange` and hunts them; once
// alerted it turns to its target and fires its attack whenever the target is in reach. The
// character-damage component steers it from outside (alerting it, aiming it at an attacker,
// switching it off when the character dies).
class CharacterAI : public Component {
  public:
    bool alerted = false;
    bool huntPlayer = false;
    bool ignoreFriendlyFire = false;
    Ref<Transform> target;
    float targetEyeHeight = 0.0f;
    bool attackedByPlayer = false;
    Ref<CharacterAI> TargetAIComponent;
    int factionNum = 1;
    float eyeHeight = 1.6f;
    // Worked out every frame: the player stands within `backStabRange` behind the character.
    bool playerIsBehind = false;
    float attackedTime = -1.0f;
    float sightRange = 25.0f;
    float backStabRange = 2.5f;
    float turnSpeed = 240.0f; // degrees per second
    Ref<CharacterAnimator> animator;
    // The character's own colliders (all of them below its object when left empty).
    std::vector<Ref<Collider>> colliders;
    Ref<NavigationAgent> agent;
    Ref<AudioSource> vocalSound;
    Ref<CharacterAttack> attack;
    bool spawned = false;
    Ref<CharacterSpawner> spawner;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    // The player the fight is about, when the scene has one.
    FPSPlayer* player() const;
    // The player's walker capsule, which the character's colliders must not catch on.
    Collider* playerWalker() const;

  private:
    void LookForPlayer(FPSPlayer& p);
    void FaceTarget();
    bool PlayerBehind(const FPSPlayer& p) const;
};

} // namespace gw
