/*
 * Each frame a character looks for the player, turns to its target, sends its NavigationAgent
 * after it and offers its CharacterAttack a shot. Sight only ever raises the alert; nothing here
 * lowers it. Other code may set the target, but walking and firing happen only while the target is
 * the player's own transform. Characters join CharacterRegistry when enabled and leave it when
 * destroyed.
 */
#include "kits/shooter/CharacterAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "kits/shooter/CharacterAnimator.h"
#include "kits/shooter/CharacterAttack.h"
#include "kits/shooter/CharacterRegistry.h"
#include "kits/shooter/CharacterSpawner.h"
#include "kits/shooter/FPSPlayer.h"
#include "kits/shooter/NavigationAgent.h"

namespace gw {

GW_COMPONENT(CharacterAI) {
    t.field("alerted", &CharacterAI::alerted)
        .field("huntPlayer", &CharacterAI::huntPlayer)
        .field("ignoreFriendlyFire", &CharacterAI::ignoreFriendlyFire)
        .field("target", &CharacterAI::target)
        .field("targetEyeHeight", &CharacterAI::targetEyeHeight)
        .field("attackedByPlayer", &CharacterAI::attackedByPlayer)
        .field("TargetAIComponent", &CharacterAI::TargetAIComponent)
        .field("factionNum", &CharacterAI::factionNum)
        .field("eyeHeight", &CharacterAI::eyeHeight)
        .field("playerIsBehind", &CharacterAI::playerIsBehind)
        .field("attackedTime", &CharacterAI::attackedTime)
        .field("sightRange", &CharacterAI::sightRange)
        .field("backStabRange", &CharacterAI::backStabRange)
        .field("turnSpeed", &CharacterAI::turnSpeed)
        .field("animator", &CharacterAI::animator)
        .field("colliders", &CharacterAI::colliders)
        .field("agent", &CharacterAI::agent)
        .field("vocalSound", &CharacterAI::vocalSound)
        .field("attack", &CharacterAI::attack)
        .field("spawned", &CharacterAI::spawned)
        .field("spawner", &CharacterAI::spawner);
}

namespace {
Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}
} // namespace

void CharacterAI::Awake() {
    if (!animator) animator = GetComponent<CharacterAnimator>();
    if (!agent) agent = GetComponent<NavigationAgent>();
    if (!attack) attack = gameObject()->GetComponentInChildren<CharacterAttack>(true);
    // A list filled beforehand is kept as it is. Otherwise only solid colliders are gathered,
    // since a trigger volume is not part of the body.
    if (colliders.empty())
        for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true))
            if (!c->isTrigger) colliders.push_back(c);
}

void CharacterAI::OnEnable() {
    // Register skips a character already listed, so enabling again after a disable adds no
    // duplicate.
    CharacterRegistry::Register(*this);
}

void CharacterAI::OnDestroy() {
    CharacterRegistry::Unregister(*this);
}

FPSPlayer* CharacterAI::player() const {
    return FPSPlayer::Current();
}

Collider* CharacterAI::playerWalker() const {
    FPSPlayer* p = player();
    return p ? p->walker.get() : nullptr;
}

bool CharacterAI::PlayerBehind(const FPSPlayer& p) const {
    // Height is dropped, so a player on a step is judged by distance along the ground.
    const Vector3 toPlayer = Flat(p.transform()->position() - transform()->position());
    if (toPlayer.magnitude() > backStabRange) return false;
    // The dot product is the cosine of the angle off forward: -1 straight behind, 0 at the side.
    // Below -0.5 means more than 120 degrees off, a wedge 60 degrees to each side of the back.
    return Vector3::Dot(Flat(transform()->forward()).normalized(), toPlayer.normalized()) < -0.5f;
}

void CharacterAI::LookForPlayer(FPSPlayer& p) {
    // An alerted character keeps its target, so one aimed elsewhere by other code is not pulled
    // back to the player.
    if (alerted || p.dead()) return;
    // Distance alone decides; facing and walls play no part.
    if (Vector3::Distance(p.transform()->position(), transform()->position()) > sightRange) return;
    target = p.transform();
    targetEyeHeight = 0.25f * p.capsuleHeight();
    huntPlayer = true;
    alerted = true;
}

void CharacterAI::FaceTarget() {
    const Vector3 toTarget = Flat(target->position() - transform()->position());
    // A target directly above or below leaves no flat direction to turn towards.
    if (toTarget.sqrMagnitude() < 1e-6f) return;
    // The turn is capped per frame: 240 degrees per second over 0.02 s allows 4.8 degrees.
    transform()->set_rotation(Quaternion::RotateTowards(
        transform()->rotation(), Quaternion::LookRotation(toTarget), turnSpeed * Time::deltaTime));
}

void CharacterAI::Update() {
    FPSPlayer* p = player();
    // Set before the early return, so it is current for characters that are not alerted too.
    playerIsBehind = p && PlayerBehind(*p);
    if (p) LookForPlayer(*p);
    if (!alerted || !target) return;
    FaceTarget();
    NavigationAgent* legs = agent.get();
    // The destination is renewed every frame because the player keeps moving.
    if (legs && huntPlayer && p && target.get() == p->transform()) legs->SetDestination(target->position());
    CharacterAttack* gun = attack.get();
    // Attack is a plain call that would work on a disabled gun, so the enabled state is checked
    // here. Range and firing rate are left to the gun.
    if (gun && gun->isActiveAndEnabled() && p && !p->dead() && target.get() == p->transform())
        gun->Attack(*p);
}

} // namespace gw
