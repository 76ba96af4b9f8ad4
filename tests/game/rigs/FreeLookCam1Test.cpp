/*
 * Drives a FreeLookCam1 rig frame by frame and checks the angles, joint rotations and
 * GlobalScripts flags it leaves behind. A test selects machine rules with Machine, then either
 * holds a stick axis for some frames or writes both tilts straight into the rig with PlayAt.
 * Several rules use one-shot latches, bools on the rig that let a flag fire on entering a range
 * and re-arm on leaving it, so rows in a step table depend on the rows before them and their order
 * matters. The flags are static and outlive a rig, so some tests preset them to make a change
 * visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/rigs/FreeLookCam1.h"
#include "game/shell/GlobalScripts.h"
#include "tests/engine/MathAssertions.h"
#include "tests/game/rigs/RigFixture.h"

namespace gw::test {
namespace {

// Full stick adds 1.5 degrees to m_LookAngle per 1/60 s frame, so ten frames give 15.
constexpr const char* kMoveX = "Joystick Move X";
// A held positive value raises m_TiltAngle. With m_VerticalAutoReturn set the sense flips, and a
// positive value places the tilt below zero instead.
constexpr const char* kMoveY = "Joystick Move Y";
// Works against its sign: holding -1 raises TiltAngle1, by 15 degrees in ten frames.
constexpr const char* kHorizontal = "Horizontal";

// One rig with the bucket as its target, the arm as Target2 and a rod, as a machine carries it.
class FreeLookCam1Test : public RigFixture {
  protected:
    void SetUp() override {
        // The base class has to go first, because the lines below use its rigObject and MakeJoint.
        RigFixture::SetUp();
        bucket = MakeJoint("Bucket");
        arm = MakeJoint("Arm");
        rod = MakeJoint("rode");
        // Three different scales let the rod test tell a rewritten Y from a disturbed X or Z,
        // which must stay 2 and 3.
        rod->set_localScale({2.0f, 1.0f, 3.0f});
        rig = rigObject->AddComponent<FreeLookCam1>();
        rig->autoTargetPlayer = false;
        rig->target = bucket;
        rig->Target2 = arm;
        rig->rode = rod->gameObject();
    }

    // The three selections are independent switches, not an exclusive choice. Some tests set two
    // or all three to see how the rules combine, or none to see what remains without a machine.
    void Machine(bool loader, bool truck, bool excavator) {
        rig->checkforWheelLoaderonly = loader;
        rig->checkfortruckonly = truck;
        rig->checkforExcavatoronly = excavator;
    }

    // One frame with the sticks at rest and the two tilts placed where the case needs them.
    void PlayAt(float main, float second) {
        // Writing the fields before the frame lets the rig's rules judge exactly these angles in
        // that frame, since a stick at rest adds nothing. Successive calls may jump any distance,
        // which is how a table skips over a range. Tests that go far below zero widen the rig's
        // lower bounds first.
        rig->m_TiltAngle = main;
        rig->TiltAngle1 = second;
        Frames(1);
    }

    FreeLookCam1* rig = nullptr;
    Transform* bucket = nullptr;
    Transform* arm = nullptr;
    Transform* rod = nullptr;
};

// At 1.5 degrees a frame, 49 frames give 73.5 and the 50th reaches the upper bound of 75, where
// ten more frames change nothing. These multiples of 1.5 are exact in a float, so plain equality
// is enough.
TEST_F(FreeLookCam1Test, HoldingMainTiltAddsTurnSpeedPerFrameAndStopsAtTiltMax) {
    Machine(false, false, true);
    Input::SetAxis(kMoveY, 1.0f);
    struct Checkpoint {
        int frame;
        float tilt;
    };
    // Checkpoints count frames from the start of the test, so each round plays only the
    // difference: 1, then 48, then 1, then 10.
    int played = 0;
    for (Checkpoint c : {Checkpoint{1, 1.5f}, {49, 73.5f}, {50, 75.0f}, {60, 75.0f}}) {
        Frames(c.frame - played);
        played = c.frame;
        EXPECT_EQ(rig->m_TiltAngle, c.tilt) << "after frame " << c.frame;
    }
    EXPECT_TRUE(SameRotation(arm->rotation(), Quaternion::Euler(75.0f, 0.0f, 0.0f)));
    // Sixty frames of a held stick give one log entry, because the rig logs when the axis leaves
    // zero and not while it stays away from it.
    EXPECT_EQ(log, std::vector<std::string>{"1"});

    Input::SetAxis(kMoveY, -1.0f);
    // From 75 down to -45 takes 80 frames at 1.5 degrees, so the last ten press against the lower
    // bound.
    Frames(90);
    EXPECT_EQ(rig->m_TiltAngle, -45.0f);
}

// In this mode the tilt is a function of the current stick value and is not accumulated: half
// stick gives -22.5, half of the 45 degree lower bound, and a value of 2 is held to the result for
// 1. Negative values give 0 here, not the upper bound. The horizontal axis is held at 1
// throughout, yet with no machine selected it must move neither TiltAngle1 nor bucketMoved.
TEST_F(FreeLookCam1Test, AutoReturnFollowsTheStickAndLeavesTheSecondTiltAlone) {
    rig->m_VerticalAutoReturn = true;
    rig->TiltAngle1 = 12.0f;
    Input::SetAxis(kHorizontal, 1.0f);
    GlobalScripts::bucketMoved = false;
    struct Case {
        float y;
        float tilt;
    };
    for (Case c : {Case{1.0f, -45.0f}, {0.5f, -22.5f}, {2.0f, -45.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}}) {
        Input::SetAxis(kMoveY, c.y);
        Frames(1);
        EXPECT_EQ(rig->m_TiltAngle, c.tilt) << "y = " << c.y;
    }
    EXPECT_EQ(rig->TiltAngle1, 12.0f);
    EXPECT_FALSE(GlobalScripts::bucketMoved);
}

TEST_F(FreeLookCam1Test, JointsPivotAndRigObjectTakeTheRigAngles) {
    // The rig keeps the pivot's starting Euler angles and replaces just the X part with the tilt.
    // Distinct values on the three axes show that 20 and 5 survive while 10 becomes 15.
    pivot->set_localRotation(Quaternion::Euler(10.0f, 20.0f, 5.0f));
    Machine(false, false, true);
    Input::SetAxis(kMoveX, 1.0f);
    Input::SetAxis(kMoveY, 1.0f);
    Input::SetAxis(kHorizontal, -1.0f);
    Frames(10);

    EXPECT_EQ(rig->m_LookAngle, 15.0f);
    EXPECT_EQ(rig->m_TiltAngle, 15.0f);
    EXPECT_EQ(rig->TiltAngle1, 15.0f);
    EXPECT_TRUE(GlobalScripts::bucketMoved);
    EXPECT_TRUE(VectorNear(rig->m_PivotEulers, {10.0f, 20.0f, 5.0f}, 1e-3f));
    EXPECT_TRUE(SameRotation(pivot->localRotation(), Quaternion::Euler(15.0f, 20.0f, 5.0f), 1e-4f));
    EXPECT_TRUE(SameRotation(rigObject->transform()->localRotation(), Quaternion::Euler(0.0f, 15.0f, 0.0f)));
    // Both joints take the swing as their yaw and the pivot's kept Z of 5 as their roll. Arm and
    // bucket get equal rotations here because both tilts reached 15.
    EXPECT_TRUE(SameRotation(arm->rotation(), Quaternion::Euler(15.0f, 15.0f, 5.0f), 1e-4f));
    EXPECT_TRUE(SameRotation(bucket->rotation(), Quaternion::Euler(15.0f, 15.0f, 5.0f), 1e-4f));

    Input::SetAxis(kHorizontal, 0.0f);
    Frames(1);
    EXPECT_FALSE(GlobalScripts::bucketMoved);
}

// The step is a fraction of the remaining angle: 6 times 1/60 is 0.1, so the first frame covers 3
// of 30 degrees and the next would cover 2.7. The pivot therefore nears the tilt without
// overshooting, and 300 further frames bring it within tolerance.
TEST_F(FreeLookCam1Test, SmoothingEasesThePivotByTurnSmoothingTimesFrameTime) {
    rig->m_TurnSmoothing = 6.0f; // a tenth of the way per 1/60 s frame
    rig->m_TiltAngle = 30.0f;
    Frames(1);
    EXPECT_NEAR(Quaternion::Angle(pivot->localRotation(), Quaternion::identity()), 3.0f, 1e-2f);
    Frames(300);
    EXPECT_TRUE(SameRotation(pivot->localRotation(), Quaternion::Euler(30.0f, 0.0f, 0.0f), 1e-4f));
}

// The loader bucket and the truck's second tilt never pass the main tilt; the excavator's bucket
// may. The truck's cap runs before the excavator's rules read the bucket angle.
TEST_F(FreeLookCam1Test, SecondTiltCapOnLoaderAndTruckOnly) {
    struct Case {
        const char* name;
        bool loader, truck, excavator;
        float expectedSecond;
    };
    for (Case c : {Case{"loader", true, false, false, 20.0f},
                   {"truck", false, true, false, 20.0f},
                   {"excavator", false, false, true, 30.0f},
                   {"none", false, false, false, 30.0f}}) {
        SCOPED_TRACE(c.name);
        Machine(c.loader, c.truck, c.excavator);
        // Twenty frames at 1.5 degrees would carry the second tilt to 30. With the main tilt at
        // 20, a capped machine stops at 20 and an uncapped one shows the full 30.
        rig->m_TiltAngle = 20.0f;
        rig->TiltAngle1 = 0.0f;
        Input::SetAxis(kHorizontal, -1.0f);
        Frames(20);
        EXPECT_EQ(rig->TiltAngle1, c.expectedSecond);
        Input::SetAxis(kHorizontal, 0.0f);
        // The axis passes through zero before the next case, so each case starts as a new
        // movement.
        Frames(1);
    }

    ResetRigFlags();
    rig->checkfill = true;
    // With truck and excavator rules both on, the order within one frame shows. The truck's cap
    // cuts 60 to 40 first, and 40 lies inside the excavator's fill window, whose upper end is 52.
    // Read before the cap, 60 would lie outside it and the flag would stay down.
    Machine(false, true, true);
    PlayAt(40.0f, 60.0f);
    EXPECT_EQ(rig->TiltAngle1, 40.0f);
    EXPECT_TRUE(GlobalScripts::RequiredAngleFill) << "the capped bucket angle lies in the fill window";
}

// Being at the end stop raises the flag once and uses up the max latch; leaving it clears the flag
// and arms the latch again. The min latch stays armed throughout, as the bucket never nears its
// lower stop. The main tilt of 20 keeps the loader's cap above the bucket angles tried here.
TEST_F(FreeLookCam1Test, LoaderBucketEndStopLatchSequence) {
    Machine(true, false, false);
    GlobalScripts::LoaderBucketAudiofullAngle = true; // makes the first frame's clearing visible
    struct Step {
        float second;
        bool flag, minLatch, maxLatch;
    };
    for (Step s : {Step{0.0f, false, true, true},
                   {10.0f, true, true, false},
                   {0.0f, false, true, true},
                   {5.0f, true, true, false}, // the end stop includes its bound
                   {4.9f, false, true, true}}) {
        PlayAt(20.0f, s.second);
        EXPECT_EQ(GlobalScripts::LoaderBucketAudiofullAngle, s.flag) << "bucket at " << s.second;
        EXPECT_EQ(rig->OnetimecheckLoaderBucketMinAngle, s.minLatch) << "bucket at " << s.second;
        EXPECT_EQ(rig->OnetimecheckLoaderBucketMaxAngle, s.maxLatch) << "bucket at " << s.second;
    }
}

// The arm end stop's latch starts false, so an arm already past 5 at the first frame is silent
// until it has left the stop once.
TEST_F(FreeLookCam1Test, LoaderArmEndStopIsSilentWhileItsLatchStartsFalse) {
    Machine(true, false, false);
    struct Step {
        float main;
        bool flag, latch;
    };
    // Trace of the latch: at 20 it is false, so nothing fires, twice. At 0 the arm is off the stop
    // and the latch arms. Back at 20 the flag rises and the latch is spent.
    for (Step s :
         {Step{20.0f, false, false}, {20.0f, false, false}, {0.0f, false, true}, {20.0f, true, false}}) {
        PlayAt(s.main, 0.0f);
        EXPECT_EQ(GlobalScripts::LoaderArmAudiofullAngle, s.flag) << "arm at " << s.main;
        EXPECT_EQ(rig->OnetimecheckLoaderArmMaxAngle, s.latch) << "arm at " << s.main;
    }
}

// Fill holds strictly between 0 and 52 and empty strictly between -72 and -50, so the four bounds
// themselves give false. The loader's fill flag also drops on leaving its window, as the step from
// 0.5 to 52 shows, unlike the excavator's, which stays up until something else clears it.
TEST_F(FreeLookCam1Test, LoaderWindowsAreStrictAtBothEnds) {
    Machine(true, false, false);
    // Lower bounds are stored as positive sizes, so 90 permits angles down to -90 and -72 reaches
    // the window rules unclamped.
    rig->TiltMin1 = 90.0f;
    rig->m_TiltMin = 90.0f;
    struct Step {
        float second;
        bool fill, empty;
    };
    for (Step s : {Step{0.0f, false, false},
                   {0.5f, true, false},
                   {52.0f, false, false},
                   {-50.0f, false, false},
                   {-51.0f, false, true},
                   {-72.0f, false, false},
                   {-71.9f, false, true}}) {
        // The main tilt of 60 keeps the loader's cap above 52, the highest bucket angle in the
        // table.
        PlayAt(60.0f, s.second);
        EXPECT_EQ(GlobalScripts::LoaderRequiredAngleFill, s.fill) << "bucket at " << s.second;
        EXPECT_EQ(GlobalScripts::LoaderRequiredAngleEmpty, s.empty) << "bucket at " << s.second;
    }
}

TEST_F(FreeLookCam1Test, TruckLoweredBedIsExactlyZero) {
    Machine(false, true, false);
    // Both going flags start raised and the three rod latches start spent, so the changes made by
    // the lowered bed can be seen after a single frame.
    GlobalScripts::TruckAudioBackisGoingUp = true;
    GlobalScripts::TruckAudioBackisGoingDown = true;
    rig->onetimecheckforrode = rig->onetimecheckforrode1 = rig->onetimecheckforrode2 = false;
    PlayAt(0.0f, 0.0f);
    EXPECT_FALSE(GlobalScripts::TruckAudioBackisGoingUp);
    EXPECT_FALSE(GlobalScripts::TruckAudioBackisGoingDown);
    EXPECT_TRUE(rig->onetimecheckforrode && rig->onetimecheckforrode1 && rig->onetimecheckforrode2);
    EXPECT_TRUE(GlobalScripts::TruckfullAngle);
    // The raised end stop's latch starts false, so its first release clears what the zero rule
    // has just set.
    EXPECT_FALSE(GlobalScripts::TruckAudiofullAngle);

    struct Step {
        float bed;
        bool lowered, fullAngle;
    };
    // The zero rule fires on entering zero, not on every frame there: the first row is a second
    // frame at 0 and leaves the full-angle flag down. Any departure, even by 0.001, re-arms it. In
    // the row after -45 the zero rule raises the flag and the end stop's release, which runs later
    // in the same frame, clears it again.
    for (Step s : {Step{0.0f, true, false},
                   {-0.001f, false, false},
                   {-0.0f, true, true}, // negative zero compares equal to zero
                   {0.001f, false, false},
                   {0.0f, true, true},
                   {-45.0f, false, true}, // the raised end stop owns the flag now
                   // Back down, the end stop's release clears what the zero rule set this frame.
                   {0.0f, true, false},
                   {-10.0f, false, false},
                   {0.0f, true, true}}) {
        PlayAt(s.bed, 0.0f);
        EXPECT_EQ(GlobalScripts::TruckfullAngle, s.lowered) << "bed at " << s.bed;
        EXPECT_EQ(GlobalScripts::TruckAudiofullAngle, s.fullAngle) << "bed at " << s.bed;
    }
}

TEST_F(FreeLookCam1Test, TruckEmptyWindow) {
    Machine(false, true, false);
    struct Step {
        float bed;
        bool empty;
    };
    // The window opens below -35, with -35 itself outside, and still holds at -45, the lowest bed
    // angle the default bound allows.
    for (Step s : {Step{-35.0f, false}, {-36.0f, true}, {-45.0f, true}, {-20.0f, false}}) {
        PlayAt(s.bed, 0.0f);
        EXPECT_EQ(GlobalScripts::TruckEmptyAngle, s.empty) << "bed at " << s.bed;
    }
}

// Three bed ranges each write their own rod length and angle: -10 gives 8.5 and -25, -30 gives
// 11.5 and -26.5, -40 gives 14.7 and -28.3. A range writes once on entry and is re-armed when
// another range fires, when the bed reaches zero or when the empty window is left. That last
// release runs after the rod rules, so its effect shows one frame later, at -29.
TEST_F(FreeLookCam1Test, RodStepsOncePerRangeEntry) {
    Machine(false, true, false);
    constexpr float kUntouched = 99.0f;
    struct Step {
        float bed;
        float scaleY, angleX; // kUntouched: the rod was not rewritten this frame
    };
    const Step steps[] = {
        {-0.5f, kUntouched, 0.0f}, // settles the window latches, whose first release re-arms steps
        {-30.0f, 11.5f, -26.5f},
        {-28.0f, kUntouched, 0.0f},
        {-40.0f, 14.7f, -28.3f},
        {-38.0f, kUntouched, 0.0f},
        {-30.0f, 11.5f, -26.5f}, // another step fired in between, so this is a fresh entry
        // Leaving the empty window in the frame above re-armed the first step once more.
        {-29.0f, 11.5f, -26.5f},
        {-28.0f, kUntouched, 0.0f},
        {-10.0f, 8.5f, -25.0f},
        {-0.5f, kUntouched, 0.0f},
        {-10.0f, kUntouched, 0.0f}, // leaving to no range does not re-arm
        {-25.0f, kUntouched, 0.0f}, // range ends are excluded
        {-35.0f, kUntouched, 0.0f},
        {0.0f, kUntouched, 0.0f}, // the lowered bed re-arms every step
        {-10.0f, 8.5f, -25.0f},
    };
    for (const Step& s : steps) {
        // The rod is reset to marker values before each frame, so a write is told apart from a
        // value left over from an earlier row. A skipped step leaves exactly 99 and 0 behind.
        rod->set_localScale({2.0f, kUntouched, 3.0f});
        rod->set_localEulerAngles({0.0f, 0.0f, 0.0f});
        PlayAt(s.bed, 0.0f);
        EXPECT_TRUE(VectorNear(rod->localScale(), {2.0f, s.scaleY, 3.0f}, 0.0f)) << "bed at " << s.bed;
        EXPECT_TRUE(VectorNear(rod->localEulerAngles(), {s.angleX, 0.0f, 0.0f}, 0.0f)) << "bed at " << s.bed;
    }
}

TEST_F(FreeLookCam1Test, ExcavatorWindowsAndEndStops) {
    Machine(false, false, true);
    // Opening both lower bounds to 80 lets the arm stand at -70 and the bucket at -75; the default
    // main bound would hold the arm at -45.
    rig->TiltMin1 = 80.0f; // the scene may open the bounds beyond the defaults
    rig->m_TiltMin = 80.0f;
    struct Step {
        float main, second;
        bool clearFillFirst; // what the terrain triggers do
        bool fill, empty, bucketFull, armFull;
    };
    // Rows build on each other. The fill flag rises at 10 and survives the move to 60, but that
    // move re-arms its latch, so after an outside clear it rises again at 30. At 52 it stays down,
    // since the window's end is excluded, while the bucket's end stop is already reached. The
    // arm's stop includes 10 but not 9.5.
    const Step steps[] = {
        {0.0f, 0.0f, false, false, false, false, false},  {0.0f, 10.0f, false, true, false, false, false},
        {0.0f, 60.0f, false, true, false, true, false}, // leaving the fill window keeps the flag
        {0.0f, 30.0f, true, true, false, false, false}, // ...and re-arms it
        {0.0f, 52.0f, true, false, false, true, false},   {0.0f, 0.0f, false, false, false, false, false},
        {0.0f, -60.0f, false, false, true, false, false}, {0.0f, -75.0f, false, false, false, true, false},
        {0.0f, -60.0f, false, false, true, false, false}, {10.0f, -60.0f, false, false, true, false, true},
        {9.5f, -60.0f, false, false, true, false, false}, {-70.0f, -60.0f, false, false, true, false, true},
    };
    for (const Step& s : steps) {
        if (s.clearFillFirst) GlobalScripts::RequiredAngleFill = false;
        PlayAt(s.main, s.second);
        SCOPED_TRACE("arm " + std::to_string(s.main) + ", bucket " + std::to_string(s.second));
        EXPECT_EQ(GlobalScripts::RequiredAngleFill, s.fill);
        EXPECT_EQ(GlobalScripts::RequiredAngleEmpty, s.empty);
        EXPECT_EQ(GlobalScripts::BucketAudiofullAngle, s.bucketFull);
        EXPECT_EQ(GlobalScripts::ArmAudiofullAngle, s.armFull);
    }
}

// Every going/rotating flag the two tilts can raise.
std::vector<bool*> MovingFlags() {
    // A mismatch is reported by its position in this list, so the order is the key for reading a
    // failure. The entries are addresses, so a caller sees the flags as they stand when it reads
    // them.
    return {&GlobalScripts::ArmAudioGoingUp,
            &GlobalScripts::ArmAudioGoingDown,
            &GlobalScripts::TruckAudioBackisGoingUp,
            &GlobalScripts::TruckAudioBackisGoingDown,
            &GlobalScripts::LoaderArmAudioGoingUp,
            &GlobalScripts::LoaderArmAudioGoingDown,
            &GlobalScripts::BucketAudioRotatingDown,
            &GlobalScripts::BucketAudioRotatingUp,
            &GlobalScripts::LoaderBucketAudioRotatingDown,
            &GlobalScripts::LoaderBucketAudioRotatingUp};
}

// The raised list is complete: a moving flag missing from it must be false. The logged text is the
// axis value in short form, such as -0.5. The name becomes part of the test's name, so it has to
// be unique and free of spaces.
struct SoundCase {
    const char* name;
    bool loader, truck, excavator;
    const char* axis;
    float value;
    const char* logged;
    std::vector<bool*> raised;
};

// GoogleTest finds this overload by argument lookup and prints the case by name instead of dumping
// its bytes.
void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.name;
}

class FreeLookCam1SoundTest : public FreeLookCam1Test, public ::testing::WithParamInterface<SoundCase> {};

// The first frame away from zero decides the log entry and the direction flags, and the second
// must add nothing. Halving and negating the value afterwards keeps the old direction, since the
// axis never returned to zero.
TEST_P(FreeLookCam1SoundTest, AxisLeavingZeroLogsAndRaisesTheSelectedMachinesFlags) {
    const SoundCase& c = GetParam();
    Machine(c.loader, c.truck, c.excavator);
    auto expectRaised = [&](const std::vector<bool*>& raised) {
        const std::vector<bool*> flags = MovingFlags();
        for (size_t i = 0; i < flags.size(); ++i) {
            const bool wanted = std::find(raised.begin(), raised.end(), flags[i]) != raised.end();
            EXPECT_EQ(*flags[i], wanted) << "moving flag " << i;
        }
    };

    Input::SetAxis(c.axis, c.value);
    Frames(2);
    expectRaised(c.raised);
    // A change of sign without passing 0 is not a new movement.
    Input::SetAxis(c.axis, -c.value / 2.0f);
    Frames(1);
    expectRaised(c.raised);
    EXPECT_EQ(log, std::vector<std::string>{c.logged});

    // Coming back to zero is what clears the direction flags, so the empty list demands that all
    // of them are down.
    Input::SetAxis(c.axis, 0.0f);
    Frames(1);
    expectRaised({});
}

// The truck's going flags answer to both axes with opposite signs: a negative main axis and a
// positive second axis both raise GoingUp. This fits the tilts, as both lower their angle and the
// bed rises towards negative values. The last case selects no machine and shows that logging does
// not depend on one.
INSTANTIATE_TEST_SUITE_P(
    Machines, FreeLookCam1SoundTest,
    ::testing::Values(
        SoundCase{
            "ExcavatorArmDown", false, false, true, kMoveY, 1.0f, "1", {&GlobalScripts::ArmAudioGoingDown}},
        SoundCase{"AllMainUp",
                  true,
                  true,
                  true,
                  kMoveY,
                  -1.0f,
                  "-1",
                  {&GlobalScripts::ArmAudioGoingUp, &GlobalScripts::TruckAudioBackisGoingUp,
                   &GlobalScripts::LoaderArmAudioGoingUp}},
        SoundCase{"LoaderBucketDown",
                  true,
                  false,
                  false,
                  kHorizontal,
                  1.0f,
                  "1",
                  {&GlobalScripts::LoaderBucketAudioRotatingDown}},
        SoundCase{"AllSecondNegative",
                  true,
                  true,
                  true,
                  kHorizontal,
                  -0.5f,
                  "-0.5",
                  {&GlobalScripts::BucketAudioRotatingUp, &GlobalScripts::LoaderBucketAudioRotatingUp,
                   &GlobalScripts::TruckAudioBackisGoingDown}},
        SoundCase{"TruckSecondPositive",
                  false,
                  true,
                  false,
                  kHorizontal,
                  1.0f,
                  "1",
                  {&GlobalScripts::TruckAudioBackisGoingUp}},
        SoundCase{"NoMachineOnlyLogs", false, false, false, kMoveY, 0.25f, "0.25", {}}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// The two outcomes are separate because a tiny time scale passes the pause check while the angles
// stay exactly 0 after 30 frames.
struct PauseCase {
    const char* name;
    float timeScale;
    bool runs;
    bool moves; // joints step by game time, so a crawling clock runs the rules but barely turns them
};

void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.name;
}

class FreeLookCam1PauseTest : public FreeLookCam1Test, public ::testing::WithParamInterface<PauseCase> {};

// With all three machines selected and the three axes held from the first frame, a running rig
// would change angles, latches, flags and log together. The signs are chosen so that both axes ask
// the truck's bed to go up and do not compete for its flags.
TEST_P(FreeLookCam1PauseTest, NothingChangesBelowTheSmallestPositiveTimeScale) {
    Machine(true, true, true);
    Time::timeScale = GetParam().timeScale;
    Input::SetAxis(kMoveX, 1.0f);
    Input::SetAxis(kMoveY, -1.0f);
    Input::SetAxis(kHorizontal, 1.0f);
    Frames(30);

    const bool runs = GetParam().runs;
    const bool moves = GetParam().moves;
    EXPECT_EQ(rig->m_LookAngle != 0.0f, moves);
    EXPECT_EQ(rig->m_TiltAngle != 0.0f, moves);
    EXPECT_EQ(rig->TiltAngle1 != 0.0f, moves);
    EXPECT_EQ(log.empty(), !runs);
    EXPECT_EQ(GlobalScripts::bucketMoved, runs);
    EXPECT_EQ(GlobalScripts::TruckAudioBackisGoingUp, runs);
    // This latch starts true and is spent when the axis leaves zero, so finding it still true
    // proves that the rules did not run.
    EXPECT_EQ(rig->Onetimechecky, !runs);
    EXPECT_EQ(rig->OnetimecheckLoaderBucketMinAngle, runs) << "the first frame would have re-armed it";
    EXPECT_EQ(SameRotation(arm->rotation(), Quaternion::identity()), !moves);
    // At normal speed, 30 frames of -1.5 take the bed to -45 through the rod's ranges, so the rod
    // is turned. With the bed left at 0 no range is entered and it keeps its rotation.
    EXPECT_EQ(SameRotation(rod->localRotation(), Quaternion::identity()), !moves);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FreeLookCam1PauseTest,
                         ::testing::Values(PauseCase{"Zero", 0.0f, false, false},
                                           PauseCase{"SmallestPositive", Mathf::Epsilon, true, false},
                                           PauseCase{"Normal", 1.0f, true, true}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                             return std::string(info.param.name);
                         });

// With check true the yaw comes from the given machine, otherwise from Target2, here the arm. It
// is read back as an angle from 0 to 360, so -40 becomes 320. Without this seed the next frame
// would turn the arm to a stale m_LookAngle.
TEST_F(FreeLookCam1Test, SetTruckRotationSeedsTheSwingFromTheMachineOrTheSecondTarget) {
    GameObject* truck = world.CreateGameObject("Truck");
    struct Case {
        bool check;
        float machineYaw, secondTargetYaw, expected;
    };
    for (Case c :
         {Case{true, 30.0f, 200.0f, 30.0f}, {true, -40.0f, 200.0f, 320.0f}, {false, 30.0f, 200.0f, 200.0f}}) {
        SCOPED_TRACE(c.check ? "check" : "no check");
        truck->transform()->set_rotation(Quaternion::Euler(0.0f, c.machineYaw, 0.0f));
        arm->set_rotation(Quaternion::Euler(0.0f, c.secondTargetYaw, 0.0f));
        // The 123 turns up in no expected result, which shows that the second argument does not
        // affect the seed.
        rig->SetTruckRotation(truck, 123.0f, c.check);
        EXPECT_NEAR(rig->m_LookAngle, c.expected, 1e-3f);
        Frames(1);
        EXPECT_NEAR(arm->eulerAngles().y, c.expected, 1e-3f) << "the arm swings on from the seeded yaw";
    }
}

// The call goes through the registry with its arguments as text. A null machine works because
// check is false, so the yaw of 90 is taken from the arm and replaces the 5 set beforehand.
TEST_F(FreeLookCam1Test, SetTruckRotationIsRegisteredWithItsThreeArguments) {
    const OperationInfo* op = TypeRegistry::Get<FreeLookCam1>().FindOperation("SetTruckRotation");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arity, 3u);
    rig->m_LookAngle = 5.0f;
    arm->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    std::string error;
    const std::string args[] = {"null", "0", "false"};
    EXPECT_TRUE(op->call(*rig, args, error)) << error;
    EXPECT_NEAR(rig->m_LookAngle, 90.0f, 1e-3f);
}

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

// The joints turn by game time: a second of full stick is the same angle at any frame rate, and
// exactly the per-frame step at 60 frames a second.
TEST_F(FreeLookCam1Test, ASecondOfStickTurnsTheJointsAlikeAtAnyFrameRate) {
    // The excavator is chosen because its second tilt is not capped by the main one, so the two
    // can be checked separately.
    Machine(false, false, true);
    // Bounds far beyond 90 keep clamping out of the comparison.
    rig->m_TiltMax = rig->TiltMax1 = 1000.0f;
    rig->m_TiltMin = rig->TiltMin1 = 1000.0f;
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        rig->m_LookAngle = rig->m_TiltAngle = rig->TiltAngle1 = 0.0f;
        Input::SetAxis(kMoveX, 1.0f);
        Input::SetAxis(kMoveY, 1.0f);
        Input::SetAxis(kHorizontal, -1.0f);
        // One second is played as fps equal frames. The step scales with frame time, 3 degrees at
        // 30 fps and 0.625 at 144, and both add up to 90.
        for (int i = 0; i < fps; ++i)
            world.Frame(1.0 / fps);
        EXPECT_NEAR(rig->m_LookAngle, 90.0f, 1e-3f);
        EXPECT_NEAR(rig->m_TiltAngle, 90.0f, 1e-3f);
        EXPECT_NEAR(rig->TiltAngle1, 90.0f, 1e-3f);
        if (fps == 60) {
            EXPECT_EQ(rig->m_TiltAngle, 90.0f) << "exactly 60 steps of 1.5";
        }
    }
}

// Entering working mode puts the rig at its machine on the next follow step; until the next
// entry it follows at its own speed again, and a rig that does not follow stays where it is.
TEST_F(FreeLookCam1Test, EnteringWorkingModePutsTheRigAtItsMachineAtOnce) {
    rig->updateType = PivotBasedCameraRig::UpdateType::LateUpdate;
    GameObject* machine = world.CreateGameObject("Machine");
    bucket->set_position({300.0f, 0.0f, -200.0f});
    Frames(1);
    // A single eased step covers a small part of the 300 units, which sets it apart from the jump
    // tested next.
    EXPECT_LT(rig->transform()->position().x, 10.0f) << "following at its own pace";

    // The call only asks for the jump; the follow step in the next frame carries it out. The
    // machine supplies the yaw, while the position comes from the rig's target, the bucket.
    rig->SetTruckRotation(machine, 0.0f, true);
    Frames(1);
    EXPECT_TRUE(VectorNear(rig->transform()->position(), bucket->position(), 1e-4f));

    bucket->set_position({0.0f, 0.0f, 0.0f});
    Frames(1);
    // The jump is used up by one step. Were it still pending, the rig would land on the bucket at
    // 0 instead of staying beyond 200.
    EXPECT_GT(rig->transform()->position().x, 200.0f) << "later steps ease towards the machine again";

    // A move speed of 0 means the rig does not follow, and this outranks the jump: the call must
    // not pull it to the bucket.
    rig->m_MoveSpeed = 0.0f;
    const Vector3 kept = rig->transform()->position();
    rig->SetTruckRotation(machine, 0.0f, false);
    Frames(1);
    EXPECT_TRUE(VectorNear(rig->transform()->position(), kept, 1e-4f));
}

} // namespace
} // namespace gw::test
