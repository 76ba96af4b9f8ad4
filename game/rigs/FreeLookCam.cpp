/*
 * Turns one stick into cab yaw and boom pitch and raises the matching sound flags.
 * HandleRotationMovement updates both angles first, then derives the flags from the stick and the
 * new tilt, and last has the base class aim the joints.
 */
#include "game/rigs/FreeLookCam.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "game/rigs/Latch.h"
#include "game/shell/GlobalScripts.h"
#include "kits/controls/OnScreenControls.h"

namespace gw {

GW_COMPONENT(FreeLookCam) {
    t.base<FreeLookRig>()
        .field("BoomMaxAngle", &FreeLookCam::BoomMaxAngle)
        .op("SetRotation", &FreeLookCam::SetRotation);
}

void FreeLookCam::SetRotation(Ref<GameObject> obj, [[maybe_unused]] float yvalue, bool check) {
    SeedLookAngle(obj.get(), check, Target());
}

void FreeLookCam::HandleRotationMovement() {
    if (Paused()) return;
    const float x = OnScreenControls::GetAxisRaw(OnScreenControls::kMouseX);
    const float y = OnScreenControls::GetAxisRaw(OnScreenControls::kMouseY);

    Swing(x);
    Tilt(y);

    ApplyLatch(x != 0.0f, Onetimecheckx, GlobalScripts::CabAudioMoving);
    const AxisSoundFlags boom[] = {{&GlobalScripts::BoomAudioGoingUp, &GlobalScripts::BoomAudioGoingDown}};
    AxisSounds(y, Onetimechecky, boom);
    // One latch covers both end stops, since a boom cannot be at 20 and -25 degrees at once.
    ApplyLatch(m_TiltAngle >= 20.0f || m_TiltAngle <= -25.0f, BoomMaxAngle,
               GlobalScripts::BoomAudiofullAngle);

    AimPivotAndMainJoint();
    ApplyRotations();
}

// Pushing the stick up raises the boom: a negative pitch points it upwards.
void FreeLookCam::Tilt(float y) {
    // Auto-return maps the stick straight to an angle: y of 0.5 with m_TiltMin 40 gives -20, and y
    // of 0 gives level.
    if (m_VerticalAutoReturn)
        m_TiltAngle = y > 0.0f ? Mathf::Lerp(0.0f, -m_TiltMin, y) : Mathf::Lerp(0.0f, m_TiltMax, -y);
    else
        m_TiltAngle = Mathf::Clamp(m_TiltAngle - y * m_TurnSpeed * FrameSteps(), -m_TiltMin, m_TiltMax);
}

} // namespace gw
