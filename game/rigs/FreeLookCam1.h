#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/rigs/FreeLookRig.h"

namespace gw {

// The two-joint rig: swing ("Joystick Move X"), the main tilt m_TiltAngle ("Joystick Move Y",
// driving Target2) and the second tilt TiltAngle1 ("Horizontal", driving the target). One per
// machine; the selectors choose which machine's windows, end stops and sounds it publishes:
// excavator (arm, bucket), wheel loader (lift arm, bucket) or truck (dump bed and its rod).
class FreeLookCam1 : public FreeLookRig {
  public:
    float TiltAngle1 = 0.0f;
    float TurnSpeed1 = 1.5f; // degrees per frame per unit of "Horizontal"
    float TiltMax1 = 75.0f;
    float TiltMin1 = 45.0f; // the second tilt goes down to -TiltMin1
    bool checkfortruckonly = false;
    bool checkforExcavatoronly = false;
    bool checkforWheelLoaderonly = false;
    Ref<GameObject> rode; // the truck's hydraulic rod

    // Each window, end stop and rod step below keeps its own latch.
    bool checkempty = false;
    bool checkfill = true;
    bool Loadercheckempty = false;
    bool Loadercheckfill = true;
    bool checkemptytruck = false;
    bool checkfilltruck = true;
    bool Onetimechecky1 = true;
    bool OnetimecheckTruckMaxAngle = false;
    bool OnetimecheckArmMaxAngle = false;
    bool OnetimecheckArmMinAngle = false;
    bool OnetimecheckBucketMaxAngle = false;
    bool OnetimecheckBucketMinAngle = false;
    bool onetimecheckforrode = true;
    bool onetimecheckforrode1 = true;
    bool onetimecheckforrode2 = true;
    bool OnetimecheckLoaderBucketMaxAngle = false;
    bool OnetimecheckLoaderBucketMinAngle = false;
    bool OnetimecheckLoaderArmMaxAngle = false;
    bool OnetimecheckLoaderArmMinAngle = false;

    void Awake() override;

    // Re-seeds the swing when the machine enters working mode: from `obj`'s world yaw when
    // `check`, else from Target2's own, so a machine driven and turned meanwhile does not jump.
    // `yvalue` is not used.
    void SetTruckRotation(Ref<GameObject> obj, float yvalue, bool check);

    void HandleRotationMovement() override;

  private:
    void Tilts(float y, float h);
    // The second tilt may not pass the main one (loader bucket, truck).
    void CapSecondTilt();
    void WheelLoaderRules();
    void TruckRodSteps();
    void TruckWindowRules();
    void ExcavatorRules();
    void MainTiltSounds(float y);
    void SecondTiltSounds(float h);
    void AimSecondJoint();
    void ArmAllRodSteps();
};

} // namespace gw
