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

namespace gw::test {

// Every shared flag the rigs write; all of them start false in the game.
inline void ResetRigFlags() {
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
class RigFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Time::Reset();
        Input::Reset();
        ResetRigFlags();
        previousSink_ = Debug::SetSink([this](std::string_view line) { log.emplace_back(line); });
        rigObject = world.CreateGameObject("Operating");
        pivot = world.CreateGameObject("Pivot", rigObject->transform())->transform();
        world.CreateGameObject("Camera", pivot)->AddComponent<Camera>();
    }

    void TearDown() override {
        Debug::SetSink(previousSink_);
        ResetRigFlags();
        Input::Reset();
        Time::Reset();
    }

    Transform* MakeJoint(const char* name) { return world.CreateGameObject(name)->transform(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }

    World world;
    GameObject* rigObject = nullptr;
    Transform* pivot = nullptr;
    std::vector<std::string> log;

  private:
    Debug::Sink previousSink_;
};

} // namespace gw::test
