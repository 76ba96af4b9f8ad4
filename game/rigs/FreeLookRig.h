#pragma once
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "kits/camrig/PivotBasedCameraRig.h"

namespace gw {

// What FreeLookCam and FreeLookCam1 share: the swing of the rig object and its target, the pivot
// tilt, the smoothing, the follow step and the pause rule. Each rig adds its own joints and
// window rules in HandleRotationMovement, which runs once per frame.
class FreeLookRig : public PivotBasedCameraRig {
  public:
    float m_MoveSpeed = 1.0f;
    float m_TurnSpeed = 1.5f; // degrees per frame per unit of input
    float m_TurnSmoothing = 0.0f;
    float m_TiltMax = 75.0f;
    float m_TiltMin = 45.0f; // the tilt goes down to -m_TiltMin
    bool m_VerticalAutoReturn = false;
    float m_LookAngle = 0.0f;
    float m_TiltAngle = 0.0f;
    Vector3 m_PivotEulers;
    Quaternion m_PivotTargetRot;
    Quaternion m_TransformTargetRot;
    bool Onetimecheckx = true;
    bool Onetimechecky = true;
    Ref<Transform> Target2;

    void Awake() override;
    void Update() override { HandleRotationMovement(); }
    virtual void HandleRotationMovement() = 0;

  protected:
    // A sound flag pair driven by one axis: which flag a positive and a negative value raise.
    struct AxisSoundFlags {
        bool* onPositive;
        bool* onNegative;
    };

    void FollowTarget(float deltaTime) override;

    // The turn speeds are degrees per frame at 60 frames a second; scaling each step by the
    // frame's length keeps a joint's speed the same at 30 or 144 frames a second (and exactly
    // the written step at 60).
    static float FrameSteps();

    // The game is paused when its time scale is below the smallest positive float.
    static bool Paused();
    // On the axis leaving 0 its value is logged and each pair raises the flag of its sign; on
    // returning to 0 every pair is lowered.
    static void AxisSounds(float value, bool& latch, std::span<const AxisSoundFlags> pairs);

    // Swings by x units of input; the target (the cab) turns with the rig.
    void Swing(float x);
    // Wanted pivot tilt, and the main joint (Target2) set from the rig's angles.
    void AimPivotAndMainJoint();
    // Eases the pivot and the rig object towards their wanted rotations, or snaps them.
    void ApplyRotations();
    // Re-seeds the swing from a world yaw: `obj` when `check`, else `fallback`. Entering working
    // mode also puts the rig at its machine on the next follow step, instead of sweeping there
    // from wherever it was left (across the map, on a mission's first entry).
    void SeedLookAngle(GameObject* obj, bool check, Transform* fallback);

  private:
    bool joinTarget_ = false;
};

} // namespace gw
