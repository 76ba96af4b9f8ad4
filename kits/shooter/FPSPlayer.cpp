/*
 * Each frame the player brings slowed time back to normal if nothing holds it, then, while alive,
 * turns, walks and falls according to input fields that other code fills in. Movement is written
 * straight to the transform, and a downward ray finds the ground. Damage leads to a single onDie
 * call, after which Update only looks after time.
 */
#include "kits/shooter/FPSPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/shooter/BulletTime.h"

namespace gw {

GW_COMPONENT(FPSPlayer) {
    t.field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("walker", &FPSPlayer::walker)
        .field("playerCamera", &FPSPlayer::playerCamera)
        .field("bulletTime", &FPSPlayer::bulletTime)
        .field("walkSpeed", &FPSPlayer::walkSpeed)
        .field("jumpSpeed", &FPSPlayer::jumpSpeed)
        .field("gravity", &FPSPlayer::gravity)
        .field("lookSpeed", &FPSPlayer::lookSpeed)
        .field("pitchLimit", &FPSPlayer::pitchLimit)
        .field("groundMask", &FPSPlayer::groundMask)
        .field("onDie", &FPSPlayer::onDie)
        .field("lookInput", &FPSPlayer::lookInput)
        .field("moveInput", &FPSPlayer::moveInput)
        .field("jumpInput", &FPSPlayer::jumpInput)
        .op("ApplyDamage", &FPSPlayer::ApplyDamage);
}

namespace {
// How far below the feet the ground still counts as underfoot.
constexpr float kGroundProbe = 0.1f;
// The ray starts above the feet, so it still finds the ground when they have sunk slightly into
// it.
constexpr float kProbeStart = 0.5f;
} // namespace

void FPSPlayer::Awake() {
    // The player that wakes last becomes the shared instance.
    instance_ = this;
    if (!walker) walker = GetComponent<CapsuleCollider>();
    if (!playerCamera) playerCamera = gameObject()->GetComponentInChildren<Camera>(true);
    if (!bulletTime) bulletTime = GetComponent<BulletTime>();
}

float FPSPlayer::capsuleHeight() const {
    return walker ? walker->height : 2.0f;
}

void FPSPlayer::ApplyDamage(float damage) {
    if (dead_) return;
    hitPoints -= damage;
    if (hitPoints > 0.0f) return;
    hitPoints = 0.0f;
    // Set before the event, so a listener that deals more damage returns early and death is
    // announced once.
    dead_ = true;
    onDie.Invoke();
}

void FPSPlayer::Update() {
    // Comes before the death check, so slow motion also ends for a dead player.
    RestoreTime();
    if (dead_) return;
    const float dt = Time::deltaTime;
    Look(dt);
    Walk(dt);
    Fall(dt);
}

void FPSPlayer::Look(float dt) {
    if (lookInput.x == 0.0f && lookInput.y == 0.0f) return;
    // Yaw is read back from the transform, so a turn made by other code is kept.
    const float yaw = transform()->eulerAngles().y + lookInput.x * lookSpeed * dt;
    transform()->set_rotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    // Pitch is kept apart and goes to the camera alone; the body stays upright and its forward
    // level.
    pitch_ = Mathf::Clamp(pitch_ - lookInput.y * lookSpeed * dt, -pitchLimit, pitchLimit);
    if (Camera* cam = playerCamera.get())
        cam->transform()->set_localRotation(Quaternion::Euler(pitch_, 0.0f, 0.0f));
}

void FPSPlayer::Walk(float dt) {
    const Vector3 step{Mathf::Clamp(moveInput.x, -1.0f, 1.0f), 0.0f, Mathf::Clamp(moveInput.z, -1.0f, 1.0f)};
    if (step.sqrMagnitude() == 0.0f) return;
    // The step is in the body's own space, so forward follows the yaw Look has just set.
    transform()->Translate(step * (walkSpeed * dt), Space::Self);
}

void FPSPlayer::Fall(float dt) {
    Transform* t = transform();
    const Vector3 feet = t->position();
    // The probe is lengthened by this frame's fall, so a fast drop cannot skip past the floor. At
    // -20 and 0.02 s it adds 0.4, making the ray 1.0 long from 0.5 above the feet.
    const float drop = verticalSpeed_ < 0.0f ? -verticalSpeed_ * dt : 0.0f;
    const PhysicsWorld* physics = PhysicsWorld::Current();
    RaycastHit ground;
    // A rising player is not tested; the ground just below would otherwise cancel the jump at
    // once.
    const bool grounded = verticalSpeed_ <= 0.0f && physics &&
                          physics->Raycast(feet + Vector3::up() * kProbeStart, Vector3::down(), ground,
                                           kProbeStart + kGroundProbe + drop, groundMask, false);
    if (grounded) {
        // The input is read as a state, so holding jump leaps again on each landing.
        verticalSpeed_ = jumpInput ? jumpSpeed : 0.0f;
        // Snaps the feet to the ground found, plus the first step of a jump if one starts.
        t->set_position({feet.x, ground.point.y + verticalSpeed_ * dt, feet.z});
        return;
    }
    verticalSpeed_ -= gravity * dt;
    t->set_position(feet + Vector3::up() * (verticalSpeed_ * dt));
}

bool FPSPlayer::OtherCameraInView() const {
    for (Camera* cam : World::Current().FindObjectsOfType<Camera>())
        if (cam != playerCamera.get() && cam->enabled()) return true;
    return false;
}

void FPSPlayer::RestoreTime() const {
    // Zero is left alone as a full stop, and 1 or more needs no restoring; only a slowdown such as
    // 0.35 goes on.
    if (Time::timeScale <= 0.0f || Time::timeScale >= 1.0f) return;
    if (bulletTime && bulletTime->running()) return;
    // Tested last because it searches the world for cameras. While another enabled camera exists,
    // time stays slow.
    if (OtherCameraInView()) return;
    Time::timeScale = 1.0f;
}

} // namespace gw
