/*
 * Gives rig tests a small world holding a rig, its pivot and a camera, and returns the rigs'
 * shared static flags to false around each test. SetUp clears the flags before it builds the
 * hierarchy, and TearDown clears them again once the world is empty. ResetRigFlags is a free
 * function, so fixtures that load a real scene can use it as well.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/shell/GlobalScripts.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// Every shared flag the rigs write; all of them start false in the game.
inline void ResetRigFlags() {
    // The flags are static and outlive a world. One that a rig writes but that is missing from
    // this list would carry its value into the next test.
    for (bool* flag : {&GlobalScripts::RequiredAngleFill,
                       &GlobalScripts::RequiredAngleEmpty,
                       &GlobalScripts::bucketMoved,
                       &GlobalScripts::TruckEmptyAngle,
                       &GlobalScripts::TruckfullAngle,
                       &GlobalScripts::LoaderRequiredAngleFill,
                       &GlobalScripts::LoaderRequiredAngleEmpty,
                       &GlobalScripts::TruckAudioBackisGoingUp,
                       &GlobalScripts::TruckAudioBackisGoingDown,
                       &GlobalScripts::ArmAudioGoingUp,
                       &GlobalScripts::ArmAudioGoingDown,
                       &GlobalScripts::BoomAudioGoingUp,
                       &GlobalScripts::BoomAudioGoingDown,
                       &GlobalScripts::BucketAudioRotatingDown,
                       &GlobalScripts::BucketAudioRotatingUp,
                       &GlobalScripts::CabAudioMoving,
                       &GlobalScripts::BucketAudiofullAngle,
                       &GlobalScripts::TruckAudiofullAngle,
                       &GlobalScripts::BoomAudiofullAngle,
                       &GlobalScripts::ArmAudiofullAngle,
                       &GlobalScripts::LoaderArmAudioGoingUp,
                       &GlobalScripts::LoaderArmAudioGoingDown,
                       &GlobalScripts::LoaderArmAudiofullAngle,
                       &GlobalScripts::LoaderBucketAudiofullAngle,
                       &GlobalScripts::LoaderBucketAudioRotatingDown,
                       &GlobalScripts::LoaderBucketAudioRotatingUp})
        *flag = false;
}

// A world with a rig object laid out as the rig base expects (rig -> pivot -> camera), clean
// clocks, axes and flags, and the log captured.
class RigFixture : public WorldTestBase {
  protected:
    void SetUp() override {
        ResetRigFlags();
        rigObject = world.CreateGameObject("Operating");
        pivot = world.CreateGameObject("Pivot", rigObject->transform())->transform();
        world.CreateGameObject("Camera", pivot)->AddComponent<Camera>();
    }

    // The objects go first, so anything a component writes to the flags while it is being
    // destroyed is cleared as well.
    void TearDown() override {
        world.DestroyAll();
        ResetRigFlags();
    }

    // The joint is created without a parent, so its local and world poses agree until a test or a
    // rig attaches it elsewhere.
    Transform* MakeJoint(const char* name) { return world.CreateGameObject(name)->transform(); }

    void Frames(int count) { StepFrames(count); }

    // The world owns this object and the pivot below; both pointers are stale once TearDown has
    // destroyed everything.
    GameObject* rigObject = nullptr;
    Transform* pivot = nullptr;
};

} // namespace gw::test
