#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "kits/shooter/DamageReceiver.h"

namespace gw {

class CharacterAI;
class RemoveBody;
class WeaponSwitcher;

// An enemy's health: fixed at 225 for pooled characters, shown on a health bar, each death
// counted once into the mission objectives, a direct kill handed to the kill camera, and the body
// left behind taken from the pool (or made afresh for characters created directly).
class CharacterDamage : public DamageReceiver {
  public:
    Event onDie;
    Ref<CharacterAI> AIComponent;
    Ref<RemoveBody> RemoveBodyComponent;
    float hitPoints = 100.0f;
    float initialHitPoints = 0.0f;
    float attackForce = 2.75f;
    Ref<GameObject> gunItem;
    Ref<Transform> gunObj;
    Ref<GameObject> gunInst;
    Vector3 gunItemRotation{0.0f, 180.0f, 180.0f};
    std::vector<Ref<Rigidbody>> bodies;
    bool ragdollActive = false;
    bool ragdollState = false;
    Ref<GameObject> deadReplacement;
    Ref<Transform> dead;
    AudioClip dieSound;
    bool notParent = false;
    bool removeBody = false;
    float bodyStayTime = 15.0f;
    float gunStayTime = -1.0f;
    float sloMoDeathChance = 0.0f;
    bool sloMoBackstab = true;
    float sloMoDeathTime = 0.9f;
    float sloMoBackstabTime = 0.9f;
    Vector3 attackerPos2;
    Vector3 attackDir2;
    Ref<Transform> myTransform;
    bool explosionCheck = false;
    int raymask = 8192;
    bool check = true;
    int poolID = 0;
    Ref<GameObject> temp;
    Ref<GameObject> Healthbar;
    bool Instantiated = false;

    // False from a direct kill until the weapon has started the kill camera for it.
    static inline bool alive = true;
    // True while the kill camera shows a shot.
    static inline bool actioncam = false;

    static constexpr float kFullHealth = 225.0f;
    static constexpr float kHealthBarScale = 0.6f;
    static constexpr float kAlertShare = 0.65f;
    static constexpr float kBackStabFactor = 32.0f;
    // Dead bodies sit in the pool this many places after their characters.
    static constexpr int kBodyPoolOffset = 8;

    void OnEnable() override;
    void Update() override;

    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Transform* attacker, bool isPlayer,
                     bool isExplosion, Rigidbody* hitBody, float bodyForce) override;
    void removeoffobj();
    void checktrue();

  private:
    void Alert(CharacterAI& ai, Transform* attacker, bool isPlayer, bool isExplosion);
    bool BackStab(const CharacterAI& ai) const;
    void TakeHit(float damage);
    void Die(bool isPlayer, Rigidbody* hitBody);
    void LeaveBody();
    GameObject* MakeBody();
    void PushBody(GameObject& body);
    void RagdollDeath(Rigidbody* hitBody);
    Coroutine PushRagdoll(Ref<Rigidbody> hitBody);
    void StartRemoveBodyTimer();
    void LeaveFight();
    void HoldPose();
    void GoLimp();
    void DropGun();
    Vector3 ExplosionPush(Vector3 from) const;
};

} // namespace gw
