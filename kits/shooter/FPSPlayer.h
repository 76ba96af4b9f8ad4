#pragma once
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"

namespace gw {

class BulletTime;

// The first-person player: a walker capsule with hit points that looks, walks and jumps from the
// inputs its motor writes every frame (look and move in -1..1). The object's origin is at the
// feet; the camera is a child at eye height.
//
// It is also what brings time back to normal: a slow-down it did not ask for, or one whose bullet
// time has run out, ends as soon as no other camera than its own is in view (a kill shot being
// shown keeps time slow until its camera switches off). A paused game (time scale 0) is left alone.
class FPSPlayer : public Component {
  public:
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    Ref<CapsuleCollider> walker;
    Ref<Camera> playerCamera;
    Ref<BulletTime> bulletTime;
    float walkSpeed = 4.0f;
    float jumpSpeed = 5.0f;
    float gravity = 9.81f;
    float lookSpeed = 120.0f; // degrees per second at full deflection
    float pitchLimit = 80.0f;
    // What the walker stands on: everything but the player's own layer and ignore-raycast.
    int groundMask = ~((1 << 2) | (1 << 8));
    Event onDie;

    Vector2 lookInput;
    Vector3 moveInput;
    bool jumpInput = false;

    static FPSPlayer* Current() { return instance_.get(); }

    void Awake() override;
    void Update() override;

    void ApplyDamage(float damage);
    bool dead() const { return dead_; }
    float capsuleHeight() const;

  private:
    void Look(float dt);
    void Walk(float dt);
    void Fall(float dt);
    void RestoreTime() const;
    bool OtherCameraInView() const;

    float pitch_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    bool dead_ = false;
    static inline Ref<FPSPlayer> instance_;
};

} // namespace gw
