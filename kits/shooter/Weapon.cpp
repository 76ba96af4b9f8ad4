/*
 * Fires a gun or swings a melee weapon, both ending in Strike, a single raycast that damages a
 * receiver or pushes a loose body. Fire shoots a gun at once, but for a melee weapon it only
 * starts a delay that Update counts down before the blow lands. Update also completes reloads, so
 * neither a swing nor a reload finishes without it.
 */
#include "kits/shooter/Weapon.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kits/shooter/DamageReceiver.h"

namespace gw {

GW_COMPONENT(Weapon) {
    t.field("damage", &Weapon::damage)
        .field("range", &Weapon::range)
        .field("fireRate", &Weapon::fireRate)
        .field("force", &Weapon::force)
        .field("magazineSize", &Weapon::magazineSize)
        .field("ammo", &Weapon::ammo)
        .field("reserveAmmo", &Weapon::reserveAmmo)
        .field("reloadTime", &Weapon::reloadTime)
        .field("reloadProgress", &Weapon::reloadProgress)
        .field("infiniteAmmo", &Weapon::infiniteAmmo)
        .field("isMelee", &Weapon::isMelee)
        .field("meleeSwingTime", &Weapon::meleeSwingTime)
        .field("meleeRange", &Weapon::meleeRange)
        .field("meleeSwingDelay", &Weapon::meleeSwingDelay)
        .field("meleeActive", &Weapon::meleeActive)
        .field("layerMask", &Weapon::layerMask)
        .field("aim", &Weapon::aim)
        .field("muzzle", &Weapon::muzzle)
        .field("owner", &Weapon::owner)
        .field("actionCamera", &Weapon::actionCamera)
        .field("zoomed", &Weapon::zoomed)
        .field("zoomLevel", &Weapon::zoomLevel)
        .field("maxZoom", &Weapon::maxZoom)
        .field("baseFov", &Weapon::baseFov)
        .field("zoomFov", &Weapon::zoomFov)
        .op("Fire", &Weapon::Fire)
        .op("Zoom", &Weapon::Zoom)
        .op("ZoomAdjust", &Weapon::ZoomAdjust)
        .op("StartReload", &Weapon::StartReload);
}

void Weapon::Awake() {
    if (!muzzle) muzzle = transform();
}

Vector3 Weapon::muzzlePosition() const {
    return muzzle ? muzzle->position() : transform()->position();
}

// For a melee weapon, true means that a swing has started, not that it hit anything. A gun with an
// empty magazine starts a reload and returns false.
bool Weapon::Fire() {
    if (isMelee) {
        if (swinging()) return false;
        meleeSwingDelay = meleeSwingTime;
        return true;
    }
    // The epsilon lets a shot through when rounding leaves the time a hair short of nextShot_.
    if (reloading_ || Time::time + kTimeEpsilon < nextShot_) return false;
    if (!infiniteAmmo && ammo <= 0) {
        StartReload();
        return false;
    }
    nextShot_ = Time::time + fireRate;
    if (!infiniteAmmo) --ammo;
    // Called after the round is taken and before the ray is cast, so the hook sees the lowered
    // count and runs for misses too.
    if (onShotFired) onShotFired(*this);
    Shoot();
    if (!infiniteAmmo && ammo <= 0) StartReload();
    return true;
}

void Weapon::Shoot() {
    const Transform* from = aim ? aim.get() : transform();
    Strike(from->position(), from->forward(), range);
}

// The receiver is searched for from the struck object upwards, so a collider on a child part still
// reaches its character. A receiver is handed the force along with the damage; without one, the
// impulse goes straight to the body, unless that is kinematic.
void Weapon::Strike(Vector3 origin, Vector3 direction, float reach) {
    // Shots pass through trigger volumes (zones, senses): only solid things stop them.
    const PhysicsWorld* physics = PhysicsWorld::Current();
    RaycastHit hit;
    if (!physics || !physics->Raycast(origin, direction, hit, reach, layerMask, false) || !hit.collider)
        return;
    GameObject* struck = hit.collider->gameObject();
    if (auto* receiver = struck->GetComponentInParent<DamageReceiver>()) {
        receiver->ApplyDamage(damage, direction, muzzlePosition(), owner.get(), true, false, hit.rigidbody(),
                              force);
        const Transform* from = aim ? aim.get() : transform();
        if (afterHit) afterHit(*this, hit, muzzlePosition(), from->eulerAngles());
    } else if (Rigidbody* body = hit.rigidbody(); body && !body->isKinematic) {
        body->AddForceAtPosition(direction * force, hit.point, ForceMode::Impulse);
    }
}

// The delay has already reached 0 here, so meleeActive is what keeps swinging() true for code
// called during the strike.
void Weapon::Land() {
    meleeActive = true;
    const Transform* from = aim ? aim.get() : transform();
    Strike(from->position(), from->forward(), meleeRange);
    meleeActive = false;
}

void Weapon::StartReload() {
    if (reloading_ || infiniteAmmo || reserveAmmo <= 0 || ammo >= magazineSize) return;
    reloading_ = true;
    reloadProgress = 1.0f;
    reloadEnd_ = Time::timeAsDouble + reloadTime;
}

void Weapon::Update() {
    if (meleeSwingDelay > 0.0f) {
        meleeSwingDelay = std::max(0.0f, meleeSwingDelay - Time::deltaTime);
        // The max above stops at exactly 0, which makes this comparison reliable. The outer test
        // then fails on the next frame, so each swing lands once.
        if (meleeSwingDelay == 0.0f) Land();
    }
    if (!reloading_) return;
    const double left = reloadEnd_ - Time::timeAsDouble;
    if (left > kTimeEpsilon) {
        // With a reloadTime of 2 and 0.5 seconds left this gives 0.25. A reloadTime of 0 does not
        // reach the division, as no time is left.
        reloadProgress = Mathf::Clamp01(static_cast<float>(left / reloadTime));
        return;
    }
    // A short reserve fills the magazine only partly: size 30, 10 loaded and 15 in reserve takes
    // 15, leaving 25 and 0.
    const int taken = std::min(magazineSize - ammo, reserveAmmo);
    ammo += taken;
    reserveAmmo -= taken;
    reloadProgress = 0.0f;
    reloading_ = false;
}

void Weapon::Zoom() {
    zoomed = !zoomed;
    ApplyFov();
}

void Weapon::ZoomAdjust(int step) {
    zoomLevel = std::clamp(zoomLevel + step, 0, maxZoom);
    ApplyFov();
}

void Weapon::ApplyFov() {
    Camera* cam = aim ? aim->GetComponent<Camera>() : nullptr;
    if (!cam) return;
    // Each level adds half to the divisor: with a zoomFov of 30, level 0 gives 30, level 2 gives
    // 15 and level 4 gives 10. A level set while not zoomed shows at the next Zoom.
    cam->fieldOfView = zoomed ? zoomFov / (1.0f + 0.5f * static_cast<float>(zoomLevel)) : baseFov;
}

} // namespace gw
