/*
 * Moves a yaw and two tilts from the sticks, and publishes flags in GlobalScripts for the windows
 * and end stops the angles cross. HandleRotationMovement fixes the order: step and clamp the
 * angles, cap the second tilt where the machine needs it, test the windows, publish the movement
 * sounds, then aim the joints. The rules must see the final angles, so a new limit belongs before
 * them. Latches carry state between frames, which lets a rule act on a crossing and not on every
 * frame. The truck also reshapes its rod from a table of angle ranges.
 */
#include "game/rigs/FreeLookCam1.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "game/rigs/Latch.h"
#include "game/shell/GlobalScripts.h"
#include "kits/controls/OnScreenControls.h"

namespace gw {

GW_COMPONENT(FreeLookCam1) {
    t.base<FreeLookRig>()
        .field("TiltAngle1", &FreeLookCam1::TiltAngle1)
        .field("TurnSpeed1", &FreeLookCam1::TurnSpeed1)
        .field("TiltMax1", &FreeLookCam1::TiltMax1)
        .field("TiltMin1", &FreeLookCam1::TiltMin1)
        .field("checkfortruckonly", &FreeLookCam1::checkfortruckonly)
        .field("checkforExcavatoronly", &FreeLookCam1::checkforExcavatoronly)
        .field("checkforWheelLoaderonly", &FreeLookCam1::checkforWheelLoaderonly)
        .field("rode", &FreeLookCam1::rode)
        .field("checkempty", &FreeLookCam1::checkempty)
        .field("checkfill", &FreeLookCam1::checkfill)
        .field("Loadercheckempty", &FreeLookCam1::Loadercheckempty)
        .field("Loadercheckfill", &FreeLookCam1::Loadercheckfill)
        .field("checkemptytruck", &FreeLookCam1::checkemptytruck)
        .field("checkfilltruck", &FreeLookCam1::checkfilltruck)
        .field("Onetimechecky1", &FreeLookCam1::Onetimechecky1)
        .field("OnetimecheckTruckMaxAngle", &FreeLookCam1::OnetimecheckTruckMaxAngle)
        .field("OnetimecheckArmMaxAngle", &FreeLookCam1::OnetimecheckArmMaxAngle)
        .field("OnetimecheckArmMinAngle", &FreeLookCam1::OnetimecheckArmMinAngle)
        .field("OnetimecheckBucketMaxAngle", &FreeLookCam1::OnetimecheckBucketMaxAngle)
        .field("OnetimecheckBucketMinAngle", &FreeLookCam1::OnetimecheckBucketMinAngle)
        .field("onetimecheckforrode", &FreeLookCam1::onetimecheckforrode)
        .field("onetimecheckforrode1", &FreeLookCam1::onetimecheckforrode1)
        .field("onetimecheckforrode2", &FreeLookCam1::onetimecheckforrode2)
        .field("OnetimecheckLoaderBucketMaxAngle", &FreeLookCam1::OnetimecheckLoaderBucketMaxAngle)
        .field("OnetimecheckLoaderBucketMinAngle", &FreeLookCam1::OnetimecheckLoaderBucketMinAngle)
        .field("OnetimecheckLoaderArmMaxAngle", &FreeLookCam1::OnetimecheckLoaderArmMaxAngle)
        .field("OnetimecheckLoaderArmMinAngle", &FreeLookCam1::OnetimecheckLoaderArmMinAngle)
        .op("SetTruckRotation", &FreeLookCam1::SetTruckRotation);
}

namespace {

// Window tests are strict at both ends.
bool Inside(float value, float low, float high) {
    return low < value && value < high;
}

// The rod is redrawn at one of three lengths and angles as the bed rises.
struct RodStep {
    float low;
    float high;
    float scaleY;
    float angleX;
    // A pointer to member lets one constant table serve every instance, each with its own latch.
    bool FreeLookCam1::*latch;
};

// The ranges do not overlap, so at most one step fires per pass and the row order does not matter.
// At exactly -35 or -25, at -45 and below, or from -1 up, no row matches and the rod keeps its
// last shape.
constexpr RodStep kRodSteps[] = {
    {-35.0f, -25.0f, 11.5f, -26.5f, &FreeLookCam1::onetimecheckforrode},
    {-45.0f, -35.0f, 14.7f, -28.3f, &FreeLookCam1::onetimecheckforrode1},
    {-25.0f, -1.0f, 8.5f, -25.0f, &FreeLookCam1::onetimecheckforrode2},
};

} // namespace

void FreeLookCam1::Awake() {
    FreeLookRig::Awake();
    ArmAllRodSteps();
}

void FreeLookCam1::SetTruckRotation(Ref<GameObject> obj, [[maybe_unused]] float yvalue, bool check) {
    SeedLookAngle(obj.get(), check, Target2.get());
}

void FreeLookCam1::HandleRotationMovement() {
    if (Paused()) return;
    const float x = OnScreenControls::GetAxisRaw(OnScreenControls::kJoystickMoveX);
    const float y = OnScreenControls::GetAxisRaw(OnScreenControls::kJoystickMoveY);
    const float h = OnScreenControls::GetAxisRaw(OnScreenControls::kHorizontal);

    Swing(x);
    Tilts(y, h);
    if (checkforWheelLoaderonly) {
        // The cap comes before the rules so that windows and end stops are judged on the angle the
        // joint will really take.
        CapSecondTilt();
        WheelLoaderRules();
    }
    if (checkfortruckonly) {
        CapSecondTilt();
        TruckRodSteps();
        TruckWindowRules();
    }
    if (checkforExcavatoronly) ExcavatorRules();
    MainTiltSounds(y);
    SecondTiltSounds(h);

    AimPivotAndMainJoint();
    AimSecondJoint();
    ApplyRotations();
}

// Unlike the boom, pushing up adds to the main tilt. With auto-return only the main tilt follows
// the stick and the second tilt stays where it is.
void FreeLookCam1::Tilts(float y, float h) {
    if (m_VerticalAutoReturn) {
        m_TiltAngle = y > 0.0f ? Mathf::Lerp(0.0f, -m_TiltMin, y) : 0.0f;
        return;
    }
    const float steps = FrameSteps();
    m_TiltAngle += y * m_TurnSpeed * steps;
    // At 60 frames a second steps is 1, so a full push with TurnSpeed1 at 1.5 lowers the second
    // tilt by 1.5 degrees a frame.
    TiltAngle1 -= h * TurnSpeed1 * steps;
    GlobalScripts::bucketMoved = h != 0.0f;
    // Clamping after the step keeps a long frame from carrying a joint past its limit. The lower
    // limits are stored as magnitudes: 45 means -45.
    m_TiltAngle = Mathf::Clamp(m_TiltAngle, -m_TiltMin, m_TiltMax);
    TiltAngle1 = Mathf::Clamp(TiltAngle1, -TiltMin1, TiltMax1);
}

void FreeLookCam1::CapSecondTilt() {
    // With the main tilt at -30, a second tilt of -10 is pulled down to -30, while one of -50
    // stays. Raising the main tilt later does not bring the second back up.
    if (m_TiltAngle < TiltAngle1) TiltAngle1 = m_TiltAngle;
}

void FreeLookCam1::WheelLoaderRules() {
    // The default TiltMin1 of 45 stops the tilt at -45, short of this window; to enter it,
    // TiltMin1 must exceed 50.
    ApplyLatch(Inside(TiltAngle1, -72.0f, -50.0f), Loadercheckempty, GlobalScripts::LoaderRequiredAngleEmpty);
    ApplyLatch(Inside(TiltAngle1, 0.0f, 52.0f), Loadercheckfill, GlobalScripts::LoaderRequiredAngleFill);
    // Each end stop has its own latch because the pair shares one flag: if the unreached end wrote
    // its result every frame, it would clear what the other end had raised.
    ApplyLatch(TiltAngle1 <= -80.0f, OnetimecheckLoaderBucketMinAngle,
               GlobalScripts::LoaderBucketAudiofullAngle);
    ApplyLatch(TiltAngle1 >= 5.0f, OnetimecheckLoaderBucketMaxAngle,
               GlobalScripts::LoaderBucketAudiofullAngle);
    ApplyLatch(m_TiltAngle <= -70.0f, OnetimecheckLoaderArmMinAngle, GlobalScripts::LoaderArmAudiofullAngle);
    ApplyLatch(m_TiltAngle >= 5.0f, OnetimecheckLoaderArmMaxAngle, GlobalScripts::LoaderArmAudiofullAngle);
}

// A step redraws the rod once on entering its range; firing re-arms the other two.
void FreeLookCam1::TruckRodSteps() {
    for (const RodStep& step : kRodSteps) {
        if (!Inside(m_TiltAngle, step.low, step.high) || !(this->*step.latch)) continue;
        if (Transform* rod = rode ? rode->transform() : nullptr) {
            const Vector3 scale = rod->localScale();
            rod->set_localScale({scale.x, step.scaleY, scale.z});
            rod->set_localEulerAngles({step.angleX, 0.0f, 0.0f});
        }
        // Arming all three and then clearing this one must stay in this order; the other way
        // round, the step would be armed again and redraw the rod every frame.
        ArmAllRodSteps();
        this->*step.latch = false;
    }
}

void FreeLookCam1::TruckWindowRules() {
    switch (StepLatch(Inside(m_TiltAngle, -47.0f, -35.0f), checkemptytruck)) {
    case LatchEdge::Entered:
        GlobalScripts::TruckEmptyAngle = true;
        break;
    case LatchEdge::Left:
        GlobalScripts::TruckEmptyAngle = false;
        // Going from -40 to -34 arrives here after TruckRodSteps has already drawn the new step,
        // so that step draws the same shape once more on the next frame and nothing visible
        // changes.
        onetimecheckforrode = true;
        onetimecheckforrode1 = true;
        break;
    case LatchEdge::None:
        break;
    }
    // Only an exactly lowered bed counts as resting on the frame.
    switch (StepLatch(m_TiltAngle == 0.0f, checkfilltruck)) {
    case LatchEdge::Entered:
        GlobalScripts::TruckfullAngle = true;
        // The sound methods that run later write these only when a stick leaves or returns to
        // zero, so the clearing holds while the stick stays pushed.
        GlobalScripts::TruckAudioBackisGoingUp = false;
        GlobalScripts::TruckAudioBackisGoingDown = false;
        GlobalScripts::TruckAudiofullAngle = true;
        ArmAllRodSteps();
        break;
    case LatchEdge::Left:
        GlobalScripts::TruckfullAngle = false;
        GlobalScripts::TruckAudiofullAngle = false;
        break;
    case LatchEdge::None:
        break;
    }
    ApplyLatch(m_TiltAngle <= -45.0f, OnetimecheckTruckMaxAngle, GlobalScripts::TruckAudiofullAngle);
}

void FreeLookCam1::ExcavatorRules() {
    ApplyLatch(Inside(TiltAngle1, -72.0f, -50.0f), checkempty, GlobalScripts::RequiredAngleEmpty);
    // Leaving the fill window only re-arms it: the terrain triggers clear RequiredAngleFill.
    if (StepLatch(Inside(TiltAngle1, 0.0f, 52.0f), checkfill) == LatchEdge::Entered)
        GlobalScripts::RequiredAngleFill = true;
    ApplyLatch(TiltAngle1 <= -70.0f, OnetimecheckBucketMinAngle, GlobalScripts::BucketAudiofullAngle);
    // This stop lies inside the fill window, which ends at 52: at 51 degrees the bucket is both at
    // its stop and ready to fill.
    ApplyLatch(TiltAngle1 >= 50.0f, OnetimecheckBucketMaxAngle, GlobalScripts::BucketAudiofullAngle);
    ApplyLatch(m_TiltAngle <= -70.0f, OnetimecheckArmMinAngle, GlobalScripts::ArmAudiofullAngle);
    ApplyLatch(m_TiltAngle >= 10.0f, OnetimecheckArmMaxAngle, GlobalScripts::ArmAudiofullAngle);
}

// Pushing up lowers the arm, the lift arm and the bed.
void FreeLookCam1::MainTiltSounds(float y) {
    // Three slots match the three selectors, so the array cannot overflow; with none set the span
    // is empty and only the latch moves.
    AxisSoundFlags pairs[3];
    size_t count = 0;
    if (checkforExcavatoronly)
        pairs[count++] = {&GlobalScripts::ArmAudioGoingDown, &GlobalScripts::ArmAudioGoingUp};
    if (checkfortruckonly)
        pairs[count++] = {&GlobalScripts::TruckAudioBackisGoingDown, &GlobalScripts::TruckAudioBackisGoingUp};
    if (checkforWheelLoaderonly)
        pairs[count++] = {&GlobalScripts::LoaderArmAudioGoingDown, &GlobalScripts::LoaderArmAudioGoingUp};
    AxisSounds(y, Onetimechecky, std::span(pairs, count));
}

void FreeLookCam1::SecondTiltSounds(float h) {
    AxisSoundFlags pairs[3];
    size_t count = 0;
    if (checkforExcavatoronly)
        pairs[count++] = {&GlobalScripts::BucketAudioRotatingDown, &GlobalScripts::BucketAudioRotatingUp};
    if (checkforWheelLoaderonly)
        pairs[count++] = {&GlobalScripts::LoaderBucketAudioRotatingDown,
                          &GlobalScripts::LoaderBucketAudioRotatingUp};
    if (checkfortruckonly)
        pairs[count++] = {&GlobalScripts::TruckAudioBackisGoingUp, &GlobalScripts::TruckAudioBackisGoingDown};
    AxisSounds(h, Onetimechecky1, std::span(pairs, count));
}

void FreeLookCam1::AimSecondJoint() {
    // Swing has already turned this same object by yaw alone; writing yaw and tilt together here
    // replaces that, so this must run after Swing.
    if (Transform* joint = Target())
        joint->set_rotation(Quaternion::Euler(TiltAngle1, m_LookAngle, m_PivotEulers.z));
}

void FreeLookCam1::ArmAllRodSteps() {
    onetimecheckforrode = true;
    onetimecheckforrode1 = true;
    onetimecheckforrode2 = true;
}

} // namespace gw
