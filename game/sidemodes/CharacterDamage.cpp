/*
 * Keeps a character's hit points and carries out its death. ApplyDamage may alert the AI, takes
 * the damage off and calls Die when nothing is left. Die then chooses by the number of rigid
 * bodies: with fewer than two, LeaveBody puts a separate body in the character's place; otherwise
 * RagdollDeath turns the character itself into the body, and Update frees its limbs on seeing
 * ragdollActive. The hit's direction, origin and explosion flag are stored in members because the
 * pushes come after the hit is processed. OnEnable prepares the character again each time it is
 * switched on.
 */
#include "game/sidemodes/CharacterDamage.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "game/level/StatmentView.h"
#include "game/shell/TextForms.h"
#include "game/sidemodes/DestroyObject1.h"
#include "kits/shooter/CharacterAI.h"
#include "kits/shooter/CharacterAnimator.h"
#include "kits/shooter/CharacterAttack.h"
#include "kits/shooter/CharacterRegistry.h"
#include "kits/shooter/CharacterSpawner.h"
#include "kits/shooter/ClipPlayer.h"
#include "kits/shooter/ColliderPairs.h"
#include "kits/shooter/FPSPlayer.h"
#include "kits/shooter/NavigationAgent.h"
#include "kits/shooter/ObjectPool.h"
#include "kits/shooter/RemoveBody.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponPickup.h"
#include "kits/shooter/WeaponSwitcher.h"

namespace gw {

GW_COMPONENT(CharacterDamage) {
    t.base<DamageReceiver>()
        .field("onDie", &CharacterDamage::onDie)
        .field("AIComponent", &CharacterDamage::AIComponent)
        .field("RemoveBodyComponent", &CharacterDamage::RemoveBodyComponent)
        .field("hitPoints", &CharacterDamage::hitPoints)
        .field("initialHitPoints", &CharacterDamage::initialHitPoints)
        .field("attackForce", &CharacterDamage::attackForce)
        .field("gunItem", &CharacterDamage::gunItem)
        .field("gunObj", &CharacterDamage::gunObj)
        .field("gunInst", &CharacterDamage::gunInst)
        .field("gunItemRotation", &CharacterDamage::gunItemRotation)
        .field("bodies", &CharacterDamage::bodies)
        .field("ragdollActive", &CharacterDamage::ragdollActive)
        .field("ragdollState", &CharacterDamage::ragdollState)
        .field("deadReplacement", &CharacterDamage::deadReplacement)
        .field("dead", &CharacterDamage::dead)
        .field("dieSound", &CharacterDamage::dieSound)
        .field("notParent", &CharacterDamage::notParent)
        .field("removeBody", &CharacterDamage::removeBody)
        .field("bodyStayTime", &CharacterDamage::bodyStayTime)
        .field("gunStayTime", &CharacterDamage::gunStayTime)
        .field("sloMoDeathChance", &CharacterDamage::sloMoDeathChance)
        .field("sloMoBackstab", &CharacterDamage::sloMoBackstab)
        .field("sloMoDeathTime", &CharacterDamage::sloMoDeathTime)
        .field("sloMoBackstabTime", &CharacterDamage::sloMoBackstabTime)
        .field("attackerPos2", &CharacterDamage::attackerPos2)
        .field("attackDir2", &CharacterDamage::attackDir2)
        .field("myTransform", &CharacterDamage::myTransform)
        .field("explosionCheck", &CharacterDamage::explosionCheck)
        .field("raymask", &CharacterDamage::raymask)
        .field("check", &CharacterDamage::check)
        .field("poolID", &CharacterDamage::poolID)
        .field("temp", &CharacterDamage::temp)
        .field("Healthbar", &CharacterDamage::Healthbar)
        .field("Instantiated", &CharacterDamage::Instantiated)
        .op("removeoffobj", &CharacterDamage::removeoffobj)
        .op("checktrue", &CharacterDamage::checktrue);
}

GW_STATIC_HOLDER(CharacterDamage) {
    h.field("alive", &CharacterDamage::alive).field("actioncam", &CharacterDamage::actioncam);
}

namespace {
constexpr int kDeadBodyLayers = 1 << 13; // where dead bodies lie
constexpr float kPushCastRadius = 0.2f;
constexpr float kPushCastReach = 750.0f;
constexpr float kBodyPush = 10.0f;
constexpr float kExplosionDrop = 2.5f;
constexpr float kGunDropOffset = 0.45f;
// Seconds between switching off an Instantiated character and destroying it.
constexpr float kInstantiatedRemoval = 3.0f;

// Gives null when there is no player or no switcher below the player, so callers must check.
WeaponSwitcher* PlayerWeapons() {
    FPSPlayer* player = FPSPlayer::Current();
    return player ? player->gameObject()->GetComponentInChildren<WeaponSwitcher>(true) : nullptr;
}

void StartPlayerBulletTime(float seconds) {
    if (WeaponSwitcher* weapons = PlayerWeapons()) weapons->StartBulletTime(seconds);
}

// Subtracts from the x scale alone, so the bar gets shorter but keeps its height.
void ScaleBarX(GameObject* bar, float by) {
    if (!bar) return;
    Vector3 scale = bar->transform()->localScale();
    scale.x -= by;
    bar->transform()->set_localScale(scale);
}

// Searches depth first: a child, then everything below it, then the next sibling. The parent
// itself is not tested, and null means no match.
Transform* FindDeep(Transform* parent, std::string_view name) {
    for (Transform* child : parent->children()) {
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

// The body takes the pose of the character limb by limb, wherever their names match.
void CopyPose(const Transform& from, Transform& to) {
    to.SetPositionAndRotation(from.position(), from.rotation());
    // Walks the limbs of the target. One without a namesake is skipped together with everything
    // below it.
    for (Transform* child : to.children())
        if (Transform* match = from.Find(child->gameObject()->name)) CopyPose(*match, *child);
}

// Accepts null, so callers can pass on the result of a lookup unchecked.
void Impulse(Rigidbody* body, Vector3 force) {
    if (body) body->AddForce(force, ForceMode::Impulse);
}
} // namespace

void CharacterDamage::OnEnable() {
    // A character coming back from the pool starts with full health, while an Instantiated one
    // keeps the hit points it already holds.
    if (!Instantiated) hitPoints = kFullHealth;
    check = true;
    raymask = kDeadBodyLayers;
    myTransform = transform();
    RemoveBodyComponent = GetComponent<RemoveBody>();
    if (removeBody && RemoveBodyComponent) RemoveBodyComponent->Disable();
    if (!AIComponent) AIComponent = GetComponent<CharacterAI>();
    // Taken after the refill, because Alert measures remaining health as a share of this value.
    initialHitPoints = hitPoints;
    // The list is rebuilt on every enable; without the clear, limbs would be listed twice and the
    // count that Die and Update test would be wrong.
    bodies.clear();
    for (Rigidbody* body : gameObject()->GetComponentsInChildren<Rigidbody>(true))
        bodies.push_back(body);
    if (CharacterAI* ai = AIComponent.get()) ai->huntPlayer = false;
    if (GameObject* bar = Healthbar.get())
        bar->transform()->set_localScale({kHealthBarScale, kHealthBarScale, 1.0f});
}

// --- ragdoll switch ---------------------------------------------------------------------------

void CharacterDamage::Update() {
    // One body or none is no ragdoll. For the rest, ragdollState remembers that the pose is held,
    // so each switch runs once: at first both flags are false and HoldPose runs, and when a death
    // sets ragdollActive, the next Update calls GoLimp. Clearing ragdollActive later would hold
    // the pose again.
    if (bodies.size() <= 1) return;
    if (!ragdollActive && !ragdollState) {
        HoldPose();
        ragdollState = true;
    } else if (ragdollActive && ragdollState) {
        GoLimp();
        ragdollState = false;
    }
}

void CharacterDamage::HoldPose() {
    // Kinematic bodies ignore forces, which leaves the limbs to the animator.
    for (const Ref<Rigidbody>& body : bodies)
        if (body) body->isKinematic = true;
    CharacterAI* ai = AIComponent.get();
    if (ai && ai->animator) ai->animator->set_enabled(true);
    if (Transform* gun = gunObj.get()) gun->gameObject()->SetActive(true);
    // The gun is back in the hand, so the dropped copy has to go.
    if (GameObject* dropped = gunInst.get()) World::Current().Destroy(dropped);
}

void CharacterDamage::GoLimp() {
    CharacterAI* ai = AIComponent.get();
    // A running animator would keep overwriting the limb positions that physics now sets.
    if (ai && ai->animator) ai->animator->set_enabled(false);
    Collider* walker = ai ? ai->playerWalker() : nullptr;
    // Keeps the fallen limbs from blocking or shoving the walking player.
    if (ai && walker && walker->gameObject()->activeInHierarchy())
        for (const Ref<Collider>& c : ai->colliders)
            if (c) ColliderPairs::Ignore(*c, *walker);
    for (const Ref<Rigidbody>& body : bodies)
        if (body) body->isKinematic = false;
    DropGun();
}

void CharacterDamage::DropGun() {
    Transform* gun = gunObj.get();
    // The hidden gun doubles as the record that it was dropped, so a second call does nothing
    // until HoldPose shows it again.
    if (!gun || !gun->gameObject()->activeSelf() || !gunItem) return;
    gun->gameObject()->SetActive(false);
    GameObject* pickup = World::Current().Instantiate(*gunItem, gun->position(), gun->rotation());
    pickup->SetActive(true);
    // Remembered so that HoldPose can destroy it.
    gunInst = pickup;
    // The pickup appears among the character's own limbs, and colliding with them would throw it
    // away.
    if (CharacterAI* ai = AIComponent.get())
        if (Collider* own = pickup->GetComponent<Collider>())
            for (const Ref<Collider>& c : ai->colliders)
                if (c) ColliderPairs::Ignore(*own, *c);
    pickup->transform()->Rotate(gunItemRotation);
    pickup->transform()->set_position(pickup->transform()->position() +
                                      myTransform->forward() * kGunDropOffset);
    // With a stay time of zero or less, no removal is scheduled here.
    if (gunStayTime > 0.0f)
        if (auto* weaponPickup = pickup->GetComponent<WeaponPickup>()) weaponPickup->RemoveAfter(gunStayTime);
}

// --- hits -------------------------------------------------------------------------------------

void CharacterDamage::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Transform* attacker,
                                  bool isPlayer, bool isExplosion, Rigidbody* hitBody, float) {
    // Hits on a character already at zero change nothing, not even the stored direction used for
    // its push.
    if (hitPoints <= 0.0f) return;
    CharacterAI* ai = AIComponent.get();
    // Comes before TakeHit, so the share of health tested is the one before this hit.
    if (ai) Alert(*ai, attacker, isPlayer, isExplosion);
    TakeHit(damage);
    // Kept for PushBody and PushRagdoll, which have no other access to the hit.
    attackerPos2 = attackerPos;
    attackDir2 = attackDir;
    explosionCheck = isExplosion;
    if (ai) ai->attackedTime = Time::time;
    if (hitPoints <= 0.0f && check) Die(isPlayer, hitBody);
}

// Turns an idle character on whoever hurt it, once its health has dropped below kAlertShare of the
// starting value. Explosions and hits without an attacker do not alert, and neither do hits from
// its own faction or, with ignoreFriendlyFire set, from the player.
void CharacterDamage::Alert(CharacterAI& ai, Transform* attacker, bool isPlayer, bool isExplosion) {
    if (ai.alerted || ai.huntPlayer || !attacker || isExplosion) return;
    if (hitPoints / initialHitPoints >= kAlertShare) return;
    if (isPlayer) {
        FPSPlayer* player = ai.player();
        if (ai.ignoreFriendlyFire || !player) return;
        ai.target = player->transform();
        // A quarter of the capsule height: a capsule 2 units high gives 0.5.
        ai.targetEyeHeight = 0.25f * player->capsuleHeight();
        ai.attackedByPlayer = true;
        // The player is targeted by transform alone, so a character targeted earlier must be
        // cleared.
        ai.TargetAIComponent = nullptr;
        ai.alerted = true;
        return;
    }
    CharacterAI* attackerAI = attacker->GetComponent<CharacterAI>();
    if (!attackerAI || attackerAI->factionNum == ai.factionNum) return;
    ai.target = attacker;
    ai.TargetAIComponent = attackerAI;
    ai.targetEyeHeight = attackerAI->eyeHeight;
    ai.alerted = true;
}

// Needs the player behind the character with a melee weapon in hand, told by a swing delay above
// zero or an active melee state.
bool CharacterDamage::BackStab(const CharacterAI& ai) const {
    if (!ai.playerIsBehind) return false;
    WeaponSwitcher* weapons = PlayerWeapons();
    const Weapon* inHand = weapons ? weapons->CurrentWeapon() : nullptr;
    return inHand && (inHand->meleeSwingDelay > 0.0f || inHand->meleeActive);
}

void CharacterDamage::TakeHit(float damage) {
    // Tested with the plain damage, before any backstab factor. A hit of 30 on 30 remaining points
    // ends at exactly 0 and collapses the bar.
    if (hitPoints - damage <= 0.0f) {
        hitPoints = 0.0f;
        if (GameObject* bar = Healthbar.get()) bar->transform()->set_localScale(Vector3::zero());
        return;
    }
    CharacterAI* ai = AIComponent.get();
    if (ai && BackStab(*ai)) {
        // A blade in the back is not shown on the bar: the character simply drops.
        hitPoints -= kBackStabFactor * damage;
        if (sloMoBackstab) StartPlayerBulletTime(sloMoBackstabTime);
        return;
    }
    hitPoints -= damage;
    // The bar loses the same fraction of its full width as the damage is of kFullHealth: a quarter
    // of full health takes a quarter of kHealthBarScale.
    ScaleBarX(Healthbar.get(), damage / kFullHealth * kHealthBarScale);
}

// --- death ------------------------------------------------------------------------------------

void CharacterDamage::Die(bool isPlayer, Rigidbody* hitBody) {
    Debug::Log("Alive False");
    onDie.Invoke();
    CharacterAI* ai = AIComponent.get();
    if (ai && ai->vocalSound) ai->vocalSound->Stop();
    Debug::Log(TextForms::Of(attackerPos2) + "     " + TextForms::Of(attackDir2) + "     ");
    // Only kills by the player can slow time. With a chance of 0.2, a roll of 0.15 starts it and
    // one of 0.6 does not.
    if (sloMoDeathChance >= Random::value() && isPlayer) StartPlayerBulletTime(sloMoDeathTime);
    // Too few bodies for a ragdoll, so a replacement body is used.
    if (bodies.size() < 2) {
        alive = false;
        Debug::Log("Enemy killedddddd");
        if (ai && ai->agent) ai->agent->Stop();
        LeaveBody();
    } else if (!ragdollActive) {
        Debug::Log("Enemy killedddddd222222222222");
        RagdollDeath(hitBody);
    }
    // Blocks another death until OnEnable or checktrue sets it again. By now the character may
    // already be back in its pool, whose next use goes through OnEnable.
    check = false;
    if (StatmentView* view = StatmentView::instance.get()) view->EnemyKilled();
}

// Takes the character off the shared registry and, if a spawner made it, off that spawner's list
// too. All ways out of the fight pass through here.
void CharacterDamage::LeaveFight() {
    CharacterAI* ai = AIComponent.get();
    if (!ai) return;
    CharacterRegistry::Unregister(*ai);
    if (ai->spawned && ai->spawner) ai->spawner->Unregister(*ai);
}

void CharacterDamage::LeaveBody() {
    // Played at a point in the world, as the character itself may be switched off a moment later.
    if (!dieSound.empty() && !actioncam)
        ClipPlayer::PlayClipAt(dieSound, transform()->position(), 1.0f, 1.0f, 1.0f, 1.0f, 500.0f);
    LeaveFight();
    if (CharacterAI* ai = AIComponent.get()) {
        if (ai->agent) ai->agent->Stop();
        ai->StopAllCoroutines();
    }
    // With no replacement set, the character stays where it is, and neither the timer nor the pool
    // is reached.
    if (!deadReplacement) return;
    if (GameObject* body = MakeBody()) {
        temp = body;
        dead = body->transform();
        // The pose comes before the push, so that the cast in PushBody meets the limbs where the
        // character had them.
        CopyPose(*transform(), *body->transform());
        PushBody(*body);
    }
    StartRemoveBodyTimer();
    // An Instantiated character belongs to no pool and is destroyed after a delay; others go back
    // to their pool, where a poolID of 0 means there is none.
    if (Instantiated) {
        gameObject()->SetActive(false);
        World::Current().Destroy(gameObject(), kInstantiatedRemoval);
    } else if (poolID > 0) {
        if (ObjectPool* pool = ObjectPool::Current()) pool->Return(gameObject(), poolID);
    }
}

// Copies the template for an Instantiated character and otherwise draws from the body pool, whose
// id is the character's poolID plus kBodyPoolOffset. Returns null when neither source yields a
// body.
GameObject* CharacterDamage::MakeBody() {
    const Vector3 position = transform()->position();
    const Quaternion rotation = transform()->rotation();
    GameObject* body = nullptr;
    int id = 0;
    if (Instantiated) {
        body = World::Current().Instantiate(*deadReplacement, position, rotation);
        body->SetActive(true);
    } else if (ObjectPool* pool = ObjectPool::Current()) {
        id = poolID + kBodyPoolOffset;
        body = pool->Spawn(id, position, rotation);
    }
    if (!body) return nullptr;
    // Tells the body which pool it came from; a copied body gets 0.
    if (auto* recycler = body->GetComponent<DestroyObject1>()) recycler->ID = id;
    return body;
}

Vector3 CharacterDamage::ExplosionPush(Vector3 from) const {
    // Lowering the blast origin by 2.5 tilts the push upward. A blast at (5, 0, 0) and a character
    // at the origin give (-5, 2.5, 0), about (-0.89, 0.45, 0) once normalized.
    return (transform()->position() - (from - Vector3::up() * kExplosionDrop)).normalized();
}

void CharacterDamage::PushBody(GameObject& body) {
    RaycastHit hit;
    // Repeats the shot against the dead-body layer only, to find the limb it would strike. If that
    // fails, an explosion throws every part with its own random strength, and any other hit pushes
    // the chest away from the attacker.
    if (Physics::SphereCast(attackerPos2, kPushCastRadius, attackDir2, hit, kPushCastReach, raymask) &&
        hit.rigidbody() && attackDir2.x != 0.0f) {
        Impulse(hit.rigidbody(), attackDir2 * kBodyPush);
        return;
    }
    if (explosionCheck) {
        for (Rigidbody* part : body.GetComponentsInChildren<Rigidbody>(true))
            Impulse(part, ExplosionPush(attackerPos2) * Random::Range(4.5f, 7.5f));
        return;
    }
    if (Transform* chest = FindDeep(body.transform(), "Chest"))
        Impulse(chest->GetComponent<Rigidbody>(),
                (transform()->position() - attackerPos2).normalized() * kBodyPush);
}

// Without removeBody the timer is switched off, so it does not clear the body away.
void CharacterDamage::StartRemoveBodyTimer() {
    RemoveBody* timer = RemoveBodyComponent.get();
    if (!timer) return;
    if (removeBody)
        timer->Enable(bodyStayTime);
    else
        timer->Disable();
}

void CharacterDamage::RagdollDeath(Rigidbody* hitBody) {
    LeaveFight();
    CharacterAI* ai = AIComponent.get();
    if (ai && ai->animator) ai->animator->set_enabled(false);
    // Only raises the flag; the limbs are freed by GoLimp in the next Update.
    ragdollActive = true;
    if (ai) {
        if (CharacterAttack* gun = ai->attack.get()) {
            if (gun->muzzleFlash) gun->muzzleFlash->set_enabled(false);
            gun->set_enabled(false);
        }
        // Stops the AI's own coroutines, not those of this component, which still has to run
        // PushRagdoll.
        ai->StopAllCoroutines();
        if (ai->agent) ai->agent->set_enabled(false);
        ai->set_enabled(false);
    }
    StartCoroutine(PushRagdoll(hitBody));
    StartRemoveBodyTimer();
}

Coroutine CharacterDamage::PushRagdoll(Ref<Rigidbody> hitBody) {
    // Leaves time for Update to free the limbs first, since an impulse on a kinematic body has no
    // effect.
    co_await WaitForSeconds{0.02f};
    if (explosionCheck) {
        for (const Ref<Rigidbody>& body : bodies)
            Impulse(body.get(), ExplosionPush(attackerPos2) * Random::Range(2.5f, 4.5f));
    } else {
        // A shot or blow moves only the limb it struck, and the joints pull the rest along.
        Impulse(hitBody.get(), attackDir2 * attackForce);
    }
}

// Takes the character out without a death: no onDie call, no body and no kill reported to
// StatmentView.
void CharacterDamage::removeoffobj() {
    if (CharacterAI* ai = AIComponent.get()) {
        if (ai->agent) ai->agent->Stop();
        ai->StopAllCoroutines();
    }
    LeaveFight();
    if (poolID > 0)
        if (ObjectPool* pool = ObjectPool::Current()) pool->Return(gameObject(), poolID);
}

void CharacterDamage::checktrue() {
    check = true;
    // Alert ignores a character that is hunting, so clearing this lets hits alert it again.
    if (CharacterAI* ai = AIComponent.get()) ai->huntPlayer = false;
    Debug::Log("Check= true");
}

} // namespace gw
