/*
 * Publishes the shared game state to the type registry, pairing each static member with a text
 * name. The registry receives the address of the variable itself, so code that uses the member
 * directly and code that goes through the name work on the same storage. No logic runs here: the
 * starting values come from the member initializers and hold only until the first write in the
 * process.
 */
#include "game/shell/GlobalScripts.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

// A new member can be reached by name only once it has an entry here, and renaming a member leaves
// its text name as it was until that string is edited too. Opposites such as bucketfilled and
// bucketEmpty are separate variables with nothing linking them, so whoever changes one must also
// write the other. A flag driven through ApplyLatch is written only when its condition starts or
// stops: if it is cleared while the condition still holds, it stays false until the condition has
// ended and started again.
GW_STATIC_HOLDER(GlobalScripts) {
    h.field("CurrLevelIndex", &GlobalScripts::CurrLevelIndex)
        .field("tweenCheck", &GlobalScripts::tweenCheck)
        .field("DriveSetting", &GlobalScripts::DriveSetting)
        .field("OnVKT", &GlobalScripts::OnVKT)
        .field("RequiredAngleFill", &GlobalScripts::RequiredAngleFill)
        .field("RequiredAngleEmpty", &GlobalScripts::RequiredAngleEmpty)
        .field("bucketfilled", &GlobalScripts::bucketfilled)
        .field("bucketEmpty", &GlobalScripts::bucketEmpty)
        .field("bucketMoved", &GlobalScripts::bucketMoved)
        .field("bucketinGround", &GlobalScripts::bucketinGround)
        .field("bucketinTruck", &GlobalScripts::bucketinTruck)
        .field("TruckisFull", &GlobalScripts::TruckisFull)
        .field("TruckisEmpty", &GlobalScripts::TruckisEmpty)
        .field("TruckEmptyAngle", &GlobalScripts::TruckEmptyAngle)
        .field("TruckfullAngle", &GlobalScripts::TruckfullAngle)
        .field("SuccessCondition", &GlobalScripts::SuccessCondition)
        .field("SuccessConditionforSnow", &GlobalScripts::SuccessConditionforSnow)
        .field("LoaderbucketinGround", &GlobalScripts::LoaderbucketinGround)
        .field("LoaderRequiredAngleFill", &GlobalScripts::LoaderRequiredAngleFill)
        .field("LoaderRequiredAngleEmpty", &GlobalScripts::LoaderRequiredAngleEmpty)
        .field("TruckAudioBackisGoingUp", &GlobalScripts::TruckAudioBackisGoingUp)
        .field("TruckAudioBackisGoingDown", &GlobalScripts::TruckAudioBackisGoingDown)
        .field("ArmAudioGoingUp", &GlobalScripts::ArmAudioGoingUp)
        .field("ArmAudioGoingDown", &GlobalScripts::ArmAudioGoingDown)
        .field("BoomAudioGoingUp", &GlobalScripts::BoomAudioGoingUp)
        .field("BoomAudioGoingDown", &GlobalScripts::BoomAudioGoingDown)
        .field("BucketAudioRotatingDown", &GlobalScripts::BucketAudioRotatingDown)
        .field("BucketAudioRotatingUp", &GlobalScripts::BucketAudioRotatingUp)
        .field("BucketAudioFilling", &GlobalScripts::BucketAudioFilling)
        .field("BucketAudioEmpting", &GlobalScripts::BucketAudioEmpting)
        .field("TruckAudioEmpting", &GlobalScripts::TruckAudioEmpting)
        .field("CabAudioMoving", &GlobalScripts::CabAudioMoving)
        .field("BucketAudiofullAngle", &GlobalScripts::BucketAudiofullAngle)
        .field("TruckAudiofullAngle", &GlobalScripts::TruckAudiofullAngle)
        .field("BoomAudiofullAngle", &GlobalScripts::BoomAudiofullAngle)
        .field("ArmAudiofullAngle", &GlobalScripts::ArmAudiofullAngle)
        .field("LoaderArmAudioGoingUp", &GlobalScripts::LoaderArmAudioGoingUp)
        .field("LoaderArmAudioGoingDown", &GlobalScripts::LoaderArmAudioGoingDown)
        .field("LoaderArmAudiofullAngle", &GlobalScripts::LoaderArmAudiofullAngle)
        .field("LoaderBucketAudiofullAngle", &GlobalScripts::LoaderBucketAudiofullAngle)
        .field("LoaderBucketAudioRotatingDown", &GlobalScripts::LoaderBucketAudioRotatingDown)
        .field("LoaderBucketAudioRotatingUp", &GlobalScripts::LoaderBucketAudioRotatingUp);
}

} // namespace gw
