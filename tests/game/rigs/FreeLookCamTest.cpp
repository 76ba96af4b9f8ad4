/*
 * Plays frames on a FreeLookCam rig with the mouse axes set by hand and checks the swing of the
 * cab, the tilt of the boom, the sound flags and the follow movement. Mouse X builds up
 * m_LookAngle and Mouse Y builds up m_TiltAngle against its sign; each frame the rig writes them
 * to cab, boom, pivot and its own object. Sound flags and log entries depend on an axis leaving or
 * returning to zero, so the order of steps matters there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/rigs/FreeLookCam.h"
#include "game/shell/GlobalScripts.h"
#include "tests/engine/MathAssertions.h"
#include "tests/game/rigs/RigFixture.h"

namespace gw::test {
namespace {

// Held at 1 it adds 1.5 degrees of swing per 1/60 s frame.
constexpr const char* kMouseX = "Mouse X";
// A held positive value lowers m_TiltAngle and raises BoomAudioGoingUp, so a falling tilt counts
// as the boom going up.
constexpr const char* kMouseY = "Mouse Y";

// The excavator's swing rig: the cab as its target and the boom as Target2.
class FreeLookCamTest : public RigFixture {
  protected:
    void SetUp() override {
        RigFixture::SetUp();
        cab = MakeJoint("Cab");
        boom = MakeJoint("Boom");
        rig = rigObject->AddComponent<FreeLookCam>();
        rig->autoTargetPlayer = false;
        rig->target = cab;
        rig->Target2 = boom;
    }

    FreeLookCam* rig = nullptr;
    Transform* cab = nullptr;
    Transform* boom = nullptr;
};

TEST_F(FreeLookCamTest, HoldingMouseYMovesTheBoomTiltAgainstTheStickWithinItsBounds) {
    struct Checkpoint {
        float y;
        int frame;
        float tilt;
    };
    int played = 0;
    // Frame numbers are totals, so the last row plays 80 frames. Those carry the tilt 120 degrees,
    // from -45 to exactly the upper bound of 75.
    for (Checkpoint c :
         {Checkpoint{1.0f, 10, -15.0f}, {1.0f, 30, -45.0f}, {1.0f, 40, -45.0f}, {-1.0f, 120, 75.0f}}) {
        Input::SetAxis(kMouseY, c.y);
        Frames(c.frame - played);
        played = c.frame;
        EXPECT_EQ(rig->m_TiltAngle, c.tilt) << "after frame " << c.frame;
    }
}

// The two halves of the stick scale separately: 0.5 gives half of -45 and -0.5 gives half of 75.
// Values beyond 1 or -1 are held to the bounds.
TEST_F(FreeLookCamTest, AutoReturnMapsTheStickOntoTheTiltRange) {
    rig->m_VerticalAutoReturn = true;
    struct Case {
        float y;
        float tilt;
    };
    for (Case c : {Case{1.0f, -45.0f},
                   {0.5f, -22.5f},
                   {2.0f, -45.0f},
                   {0.0f, 0.0f},
                   {-0.5f, 37.5f},
                   {-1.0f, 75.0f},
                   {-3.0f, 75.0f}}) {
        Input::SetAxis(kMouseY, c.y);
        Frames(1);
        EXPECT_EQ(rig->m_TiltAngle, c.tilt) << "y = " << c.y;
    }
}

TEST_F(FreeLookCamTest, SwingTurnsTheCabAndTheBoomFollowsTheTilt) {
    // A roll of 4 on the pivot shows where its Z angle goes: the boom takes it over, while the cab
    // gets the swing alone.
    pivot->set_localRotation(Quaternion::Euler(0.0f, 0.0f, 4.0f));
    Input::SetAxis(kMouseX, 1.0f);
    Input::SetAxis(kMouseY, -1.0f);
    Frames(10);
    EXPECT_EQ(rig->m_LookAngle, 15.0f);
    EXPECT_EQ(rig->m_TiltAngle, 15.0f);
    EXPECT_TRUE(SameRotation(cab->rotation(), Quaternion::Euler(0.0f, 15.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(boom->rotation(), Quaternion::Euler(15.0f, 15.0f, 4.0f), 1e-4f));
    EXPECT_TRUE(SameRotation(rigObject->transform()->localRotation(), Quaternion::Euler(0.0f, 15.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(pivot->localRotation(), Quaternion::Euler(15.0f, 0.0f, 4.0f), 1e-4f));
}

TEST_F(FreeLookCamTest, CabAndBoomSoundsChangeOnlyWhenAnAxisLeavesOrReturnsToZero) {
    struct Step {
        float x, y;
        bool cab, up, down;
        std::vector<std::string> log;
    };
    // The log column is the whole log so far, not the entry of that row. Only the Y axis writes to
    // it: X moving to 0.5 starts the cab sound without an entry. In the third row both signs flip
    // without a frame at zero, so the old flags stay up.
    const Step steps[] = {
        {0.0f, 0.0f, false, false, false, {}},    {0.5f, 1.0f, true, true, false, {"1"}},
        {-0.5f, -1.0f, true, true, false, {"1"}}, // no pass through zero: nothing new
        {0.0f, 0.0f, false, false, false, {"1"}}, {0.0f, -0.25f, false, false, true, {"1", "-0.25"}},
    };
    for (const Step& s : steps) {
        Input::SetAxis(kMouseX, s.x);
        Input::SetAxis(kMouseY, s.y);
        Frames(1);
        SCOPED_TRACE("x " + std::to_string(s.x) + ", y " + std::to_string(s.y));
        EXPECT_EQ(GlobalScripts::CabAudioMoving, s.cab);
        EXPECT_EQ(GlobalScripts::BoomAudioGoingUp, s.up);
        EXPECT_EQ(GlobalScripts::BoomAudioGoingDown, s.down);
        EXPECT_EQ(log, s.log);
    }
}

TEST_F(FreeLookCamTest, BoomEndStopAtTwentyUpAndMinusTwentyFiveDown) {
    GlobalScripts::BoomAudiofullAngle = true; // the latch starts false: the first frame clears it
    struct Step {
        float tilt;
        bool full;
    };
    // Both stops include their bound, as 20 and -25 raise the flag while 19.5 and -24.9 clear it.
    // They do not halt the boom, whose tilt may run on to the bounds of 75 and -45.
    for (Step s : {Step{0.0f, false}, {20.0f, true}, {19.5f, false}, {-25.0f, true}, {-24.9f, false}}) {
        rig->m_TiltAngle = s.tilt;
        Frames(1);
        EXPECT_EQ(GlobalScripts::BoomAudiofullAngle, s.full) << "tilt " << s.tilt;
    }
}

TEST_F(FreeLookCamTest, SetRotationSeedsTheSwingFromTheMachineOrTheCab) {
    GameObject* excavator = world.CreateGameObject("Excavator");
    struct Case {
        bool check;
        float machineYaw, cabYaw, expected;
    };
    // With check false the yaw is taken from the cab, the rig's target, and not from Target2. It
    // is read as an angle from 0 to 360, so -90 is seeded as 270.
    for (Case c :
         {Case{true, 250.0f, 10.0f, 250.0f}, {false, 250.0f, 10.0f, 10.0f}, {false, 0.0f, -90.0f, 270.0f}}) {
        SCOPED_TRACE(c.check ? "check" : "no check");
        excavator->transform()->set_rotation(Quaternion::Euler(0.0f, c.machineYaw, 0.0f));
        cab->set_rotation(Quaternion::Euler(0.0f, c.cabYaw, 0.0f));
        rig->SetRotation(excavator, 0.0f, c.check);
        EXPECT_NEAR(rig->m_LookAngle, c.expected, 1e-3f);
        Frames(1);
        EXPECT_NEAR(cab->eulerAngles().y, c.expected, 1e-3f);
    }
}

// The axes stay held across the pause. Paused frames must not pile up, so the first running frame
// adds a single step of 1.5, and they must not use up the moment of leaving zero, so the cab sound
// still starts then.
TEST_F(FreeLookCamTest, PausedRigLeavesAnglesJointsAndFlagsAlone) {
    Time::timeScale = 0.0f;
    Input::SetAxis(kMouseX, 1.0f);
    Input::SetAxis(kMouseY, 1.0f);
    Frames(30);
    EXPECT_EQ(rig->m_LookAngle, 0.0f);
    EXPECT_EQ(rig->m_TiltAngle, 0.0f);
    EXPECT_FALSE(GlobalScripts::CabAudioMoving);
    EXPECT_FALSE(GlobalScripts::BoomAudioGoingUp);
    EXPECT_FALSE(rig->BoomMaxAngle);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(SameRotation(cab->rotation(), Quaternion::identity()));

    Time::timeScale = 1.0f;
    Frames(1);
    EXPECT_EQ(rig->m_LookAngle, 1.5f);
    EXPECT_TRUE(GlobalScripts::CabAudioMoving);
}

TEST_F(FreeLookCamTest, FollowStepMovesTowardsTheTargetByMoveSpeedTimesFrameTime) {
    rig->updateType = PivotBasedCameraRig::UpdateType::LateUpdate;
    cab->set_position({6.0f, 0.0f, 0.0f});
    struct Case {
        float moveSpeed;
        float x; // after one 1/60 s frame from the origin
    };
    // The step covers moveSpeed / 60 of the 6 units: a sixtieth gives 0.1 and a half gives 3. At
    // speed 120 the fraction would be 2 but is held to 1, so the rig lands on the target and does
    // not overshoot.
    for (Case c : {Case{1.0f, 0.1f}, {30.0f, 3.0f}, {120.0f, 6.0f}}) {
        rig->m_MoveSpeed = c.moveSpeed;
        rigObject->transform()->set_position(Vector3::zero());
        Frames(1);
        EXPECT_NEAR(rigObject->transform()->position().x, c.x, 1e-5f) << "move speed " << c.moveSpeed;
    }

    // Without a target the follow step has to leave the rig where it is.
    rig->target = nullptr;
    rigObject->transform()->set_position(Vector3::zero());
    Frames(1);
    EXPECT_EQ(rigObject->transform()->position(), Vector3::zero());
}

} // namespace
} // namespace gw::test
