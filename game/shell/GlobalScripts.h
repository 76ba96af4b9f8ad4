#pragma once

namespace gw {

// Process-wide game state shared by the menus, the level director, digging, hauling, the rigs and
// the machine sounds. Never instantiated; values carry over from scene to scene and from mission to
// mission, and only the writes the game makes change them.
struct GlobalScripts {
    static inline int CurrLevelIndex = 43;
    static inline int tweenCheck = 0;
    static inline int DriveSetting = 2;
    static inline bool OnVKT = false;

    static inline bool RequiredAngleFill = false;
    static inline bool RequiredAngleEmpty = false;
    static inline bool bucketfilled = false;
    static inline bool bucketEmpty = true;
    static inline bool bucketMoved = false;
    static inline bool bucketinGround = false;
    static inline bool bucketinTruck = false;
    static inline bool TruckisFull = false;
    static inline bool TruckisEmpty = true;
    static inline bool TruckEmptyAngle = false;
    static inline bool TruckfullAngle = false;
    static inline bool SuccessCondition = false;
    static inline bool SuccessConditionforSnow = false;
    static inline bool LoaderbucketinGround = false;
    static inline bool LoaderRequiredAngleFill = false;
    static inline bool LoaderRequiredAngleEmpty = false;

    // Machine-sound flags: GoingUp/GoingDown/Rotating while a joint moves that way, fullAngle while
    // it rests at its end stop, Filling/Empting while a fill or spill effect runs.
    static inline bool TruckAudioBackisGoingUp = false;
    static inline bool TruckAudioBackisGoingDown = false;
    static inline bool ArmAudioGoingUp = false;
    static inline bool ArmAudioGoingDown = false;
    static inline bool BoomAudioGoingUp = false;
    static inline bool BoomAudioGoingDown = false;
    static inline bool BucketAudioRotatingDown = false;
    static inline bool BucketAudioRotatingUp = false;
    static inline bool BucketAudioFilling = false;
    static inline bool BucketAudioEmpting = false;
    static inline bool TruckAudioEmpting = false;
    static inline bool CabAudioMoving = false;
    static inline bool BucketAudiofullAngle = false;
    static inline bool TruckAudiofullAngle = false;
    static inline bool BoomAudiofullAngle = false;
    static inline bool ArmAudiofullAngle = false;
    static inline bool LoaderArmAudioGoingUp = false;
    static inline bool LoaderArmAudioGoingDown = false;
    static inline bool LoaderArmAudiofullAngle = false;
    static inline bool LoaderBucketAudiofullAngle = false;
    static inline bool LoaderBucketAudioRotatingDown = false;
    static inline bool LoaderBucketAudioRotatingUp = false;
};

} // namespace gw
