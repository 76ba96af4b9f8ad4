/*
 * Drives a machine's sound controller through the static flags in GlobalScripts and checks what
 * the AudioRecorder logged. A selector on the controller picks the machine and the flags say what
 * is moving; as frames run, the controller shows or hides the matching loop object, whose source
 * starts and stops with it, while knocks and the filled clip go out as one-shots from the parent.
 * Flags and log are shared statics, so they are reset before and after each test, and tests that
 * walk a table clear the log for each row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/rigs/AudioController.h"
#include "game/shell/GlobalScripts.h"
#include "tests/game/rigs/RigFixture.h"

namespace gw::test {
namespace {

using Kind = AudioEvent::Kind;

// A machine's sound object as the gameplay scene lays it out: the controller and its one-shot
// source on "Sound", every loop a child whose looping source plays while it is shown.
class AudioControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        ResetRigFlags();
        GlobalScripts::BucketAudioFilling = GlobalScripts::BucketAudioEmpting =
            GlobalScripts::TruckAudioEmpting = false;
        // Mission 43 is neither 17 nor 18, the two in which the dumping test expects a different
        // loop.
        GlobalScripts::CurrLevelIndex = 43;
        AudioRecorder::Clear();
        sound = world.CreateGameObject("Sound");
        source = sound->AddComponent<AudioSource>();
        // Keeps the one-shot source from logging a start of its own, which would upset tests that
        // expect an empty log.
        source->playOnAwake = false;
        controller = sound->AddComponent<AudioController>();
        controller->Source = source;
        // The controller picks clips by position: 0 is the boom's knock, 1 the knock of the other
        // joints, 2 the filled bucket. Reordering the list changes which sound is heard.
        controller->ExcavatorAudio = {AudioClip("boom_stop"), AudioClip("joint_stop"),
                                      AudioClip("bucket_filled")};
        controller->Excavatorcabsound = Loop("Cab");
        controller->ExBoomSound = Loop("Boom");
        controller->ExArmSound = Loop("Arm");
        controller->ExBucketSound = Loop("Bucket");
        controller->BucketEmptySound = Loop("BucketEmpty");
        controller->BucketEmptySound1 = Loop("BucketEmpty1");
        controller->TruckBackSound = Loop("TruckBack");
        controller->TruckEmptySound = Loop("TruckEmpty");
        controller->TruckEmptySound1 = Loop("TruckEmpty1");
        // Lets the components start up while no machine is selected and no flag is raised.
        Frames(1);
    }

    // The statics outlive this test's World, so a flag left raised would be heard by whichever
    // test runs next.
    void TearDown() override {
        ResetRigFlags();
        GlobalScripts::BucketAudioFilling = GlobalScripts::BucketAudioEmpting =
            GlobalScripts::TruckAudioEmpting = false;
        GlobalScripts::CurrLevelIndex = 43;
        AudioRecorder::Clear();
        Time::Reset();
    }

    // Parenting to the sound object gives the path "Sound/<name>" that the counters below look up.
    // The loop is hidden before the first frame, so it is first heard when the controller shows
    // it.
    GameObject* Loop(const std::string& name) {
        GameObject* o = world.CreateGameObject(name, sound->transform());
        auto* s = o->AddComponent<AudioSource>();
        s->clip = AudioClip(name + "_loop");
        s->loop = true;
        o->SetActive(false);
        return o;
    }

    // Each frame is 1/60 s, so 30 frames make half a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Frame(1.0 / 60.0);
    }

    // Counts since the log was last cleared, so a loop that restarted between two checks is
    // noticed even if it is playing at both.
    static long Starts(const std::string& loop) { return AudioRecorder::Count(Kind::Play, "Sound/" + loop); }
    static long Stops(const std::string& loop) { return AudioRecorder::Count(Kind::Stop, "Sound/" + loop); }
    // Counts one clip only; the tests also call Count without a clip to catch any other one-shot.
    static long Shots(const char* clip) { return AudioRecorder::Count(Kind::OneShot, "Sound", clip); }
    // Also asked about loops that are hidden, so the lookup has to reach inactive objects.
    bool Playing(const char* loop) const {
        return world.Find(std::string("Sound/") + loop)->GetComponent<AudioSource>()->isPlaying();
    }

    World world;
    GameObject* sound = nullptr;
    AudioSource* source = nullptr;
    AudioController* controller = nullptr;
};

TEST_F(AudioControllerTest, EveryMotionChannelStartsAndStopsItsLoopOncePerMove) {
    // The row holds pointers because the selectors are fields of one controller while the
    // directions are statics, and the loop body sets both alike.
    struct Channel {
        bool* selector;
        bool* up;
        bool* down;
        const char* loop;
    };
    // The excavator and the wheel loader share the Arm and Bucket loops, so those names come up
    // twice under different selectors.
    const Channel channels[] = {
        {&controller->ForExcavator, &GlobalScripts::BoomAudioGoingUp, &GlobalScripts::BoomAudioGoingDown,
         "Boom"},
        {&controller->ForExcavator, &GlobalScripts::ArmAudioGoingUp, &GlobalScripts::ArmAudioGoingDown,
         "Arm"},
        {&controller->ForExcavator, &GlobalScripts::BucketAudioRotatingUp,
         &GlobalScripts::BucketAudioRotatingDown, "Bucket"},
        {&controller->ForTruck, &GlobalScripts::TruckAudioBackisGoingUp,
         &GlobalScripts::TruckAudioBackisGoingDown, "TruckBack"},
        {&controller->ForWheelLoader, &GlobalScripts::LoaderArmAudioGoingUp,
         &GlobalScripts::LoaderArmAudioGoingDown, "Arm"},
        {&controller->ForWheelLoader, &GlobalScripts::LoaderBucketAudioRotatingUp,
         &GlobalScripts::LoaderBucketAudioRotatingDown, "Bucket"},
    };
    // Each row lowers its selector at the end, so the next machine is heard alone.
    for (const Channel& c : channels) {
        AudioRecorder::Clear();
        *c.selector = true;
        // Up, rest, down, rest: two runs of the loop, each started and stopped once.
        for (bool* direction : {c.up, c.down}) {
            *direction = true;
            // Ten frames with the flag held must still add up to one start; a controller that
            // restarted the loop every frame would log ten.
            Frames(10);
            EXPECT_TRUE(Playing(c.loop)) << c.loop;
            *direction = false;
            Frames(10);
            EXPECT_FALSE(Playing(c.loop)) << c.loop;
        }
        // One run for the up direction and one for the down direction.
        EXPECT_EQ(Starts(c.loop), 2) << c.loop;
        EXPECT_EQ(Stops(c.loop), 2) << c.loop;
        EXPECT_EQ(AudioRecorder::Count(Kind::OneShot, "Sound"), 0) << c.loop << ": no end stop, no knock";
        *c.selector = false;
    }
}

// The loop stops at the end of travel, one knock is played, and the channel stays quiet until the
// joint has left the stop and a new input arrives.
TEST_F(AudioControllerTest, ReachingAnEndStopKnocksOnceAndWaitsForTheJointToLeaveIt) {
    struct Channel {
        bool* selector;
        bool* up;
        bool* fullAngle;
        const char* loop;
        const char* knock;
    };
    // The boom alone has its own knock; the other five rows expect the joint clip.
    const Channel channels[] = {
        {&controller->ForExcavator, &GlobalScripts::BoomAudioGoingUp, &GlobalScripts::BoomAudiofullAngle,
         "Boom", "boom_stop"},
        {&controller->ForExcavator, &GlobalScripts::ArmAudioGoingUp, &GlobalScripts::ArmAudiofullAngle, "Arm",
         "joint_stop"},
        {&controller->ForExcavator, &GlobalScripts::BucketAudioRotatingUp,
         &GlobalScripts::BucketAudiofullAngle, "Bucket", "joint_stop"},
        {&controller->ForTruck, &GlobalScripts::TruckAudioBackisGoingUp, &GlobalScripts::TruckAudiofullAngle,
         "TruckBack", "joint_stop"},
        {&controller->ForWheelLoader, &GlobalScripts::LoaderArmAudioGoingUp,
         &GlobalScripts::LoaderArmAudiofullAngle, "Arm", "joint_stop"},
        {&controller->ForWheelLoader, &GlobalScripts::LoaderBucketAudioRotatingUp,
         &GlobalScripts::LoaderBucketAudiofullAngle, "Bucket", "joint_stop"},
    };
    for (const Channel& c : channels) {
        AudioRecorder::Clear();
        *c.selector = true;
        *c.up = true;
        Frames(5);
        *c.fullAngle = true; // the input is still held against the stop
        // Half a second against the stop: the knock must not repeat while the input is held.
        Frames(30);
        EXPECT_FALSE(Playing(c.loop)) << c.loop;
        // The total is checked before the named clip, so together they show that the right knock
        // played and nothing else did.
        EXPECT_EQ(AudioRecorder::Count(Kind::OneShot, "Sound"), 1) << c.loop;
        EXPECT_EQ(Shots(c.knock), 1) << c.loop;

        *c.up = false; // let go, still at the stop
        Frames(5);
        *c.fullAngle = false; // moved off the stop without input: still quiet
        Frames(5);
        EXPECT_EQ(Starts(c.loop), 1) << c.loop;
        *c.up = true;
        Frames(5);
        // Off the stop and with fresh input the loop runs again, and no second knock is due
        // because the stop was not reached again.
        EXPECT_EQ(Starts(c.loop), 2) << c.loop;
        EXPECT_EQ(AudioRecorder::Count(Kind::OneShot, "Sound"), 1) << c.loop;
        *c.up = false;
        // The selector is still on for this frame so the channel sees the release and hides its
        // loop. Arm and Bucket are used again by the loader rows and have to begin hidden.
        Frames(1);
        *c.selector = false;
    }
}

TEST_F(AudioControllerTest, ALongFillingPlaysTheFilledClipOnceAndANewFillingAgain) {
    controller->ForExcavator = true;
    GlobalScripts::BucketAudioFilling = true;
    // Two seconds of filling; the clip belongs to the moment the flag rises, not to the time it
    // stays up.
    Frames(120);
    EXPECT_EQ(Shots("bucket_filled"), 1);
    GlobalScripts::BucketAudioFilling = false;
    // The controller needs a frame with the flag down to notice that the filling ended; only then
    // does the next rise count as a new one.
    Frames(1);
    EXPECT_EQ(Shots("bucket_filled"), 1) << "the end of a filling makes no sound";
    GlobalScripts::BucketAudioFilling = true;
    Frames(1);
    EXPECT_EQ(Shots("bucket_filled"), 2);
}

// The cab has a single flag for both directions, so one rise and fall makes one start and one
// stop.
TEST_F(AudioControllerTest, CabSwingLoopFollowsItsFlag) {
    controller->ForExcavator = true;
    GlobalScripts::CabAudioMoving = true;
    Frames(3);
    EXPECT_TRUE(Playing("Cab"));
    GlobalScripts::CabAudioMoving = false;
    Frames(1);
    EXPECT_FALSE(Playing("Cab"));
    EXPECT_EQ(Starts("Cab"), 1);
    EXPECT_EQ(Stops("Cab"), 1);
}

TEST_F(AudioControllerTest, DumpingLoopsSwitchObjectInTheirOwnMission) {
    struct Case {
        int mission;
        bool* selector;
        bool* flag;
        const char* heard;
        const char* silent;
    };
    // The excavator uses its second loop in mission 17 and the truck in mission 18. Each number is
    // also tried with the other machine, to show that the exception belongs to one machine only,
    // and 21 and 22 stand for ordinary missions.
    const Case cases[] = {
        {17, &controller->ForExcavator, &GlobalScripts::BucketAudioEmpting, "BucketEmpty1", "BucketEmpty"},
        {18, &controller->ForExcavator, &GlobalScripts::BucketAudioEmpting, "BucketEmpty", "BucketEmpty1"},
        {21, &controller->ForExcavator, &GlobalScripts::BucketAudioEmpting, "BucketEmpty", "BucketEmpty1"},
        {18, &controller->ForTruck, &GlobalScripts::TruckAudioEmpting, "TruckEmpty1", "TruckEmpty"},
        {17, &controller->ForTruck, &GlobalScripts::TruckAudioEmpting, "TruckEmpty", "TruckEmpty1"},
        {22, &controller->ForTruck, &GlobalScripts::TruckAudioEmpting, "TruckEmpty", "TruckEmpty1"},
    };
    for (const Case& c : cases) {
        AudioRecorder::Clear();
        // Set before the flag goes up and kept until it has come down, because the mission decides
        // which object is shown and which is hidden.
        GlobalScripts::CurrLevelIndex = c.mission;
        *c.selector = true;
        *c.flag = true;
        Frames(5);
        EXPECT_TRUE(Playing(c.heard)) << c.mission << " " << c.heard;
        EXPECT_FALSE(Playing(c.silent)) << c.mission << " " << c.silent;
        *c.flag = false;
        Frames(1);
        EXPECT_FALSE(Playing(c.heard)) << c.mission << " " << c.heard;
        // Counting starts, not just asking whether it plays now, rules out a brief start anywhere
        // in this row.
        EXPECT_EQ(Starts(c.silent), 0) << c.mission << " " << c.silent;
        *c.selector = false;
    }
}

TEST_F(AudioControllerTest, TheMissionIsReadAtTheStopSoAChangedMissionLeavesTheLoopRunning) {
    controller->ForExcavator = true;
    GlobalScripts::CurrLevelIndex = 17;
    GlobalScripts::BucketAudioEmpting = true;
    Frames(2);
    // The loop was shown for mission 17. On release in mission 16 the controller hides the
    // ordinary BucketEmpty, which was not showing, so BucketEmpty1 keeps playing.
    GlobalScripts::CurrLevelIndex = 16;
    GlobalScripts::BucketAudioEmpting = false;
    Frames(2);
    EXPECT_TRUE(Playing("BucketEmpty1"));
    EXPECT_EQ(Starts("BucketEmpty"), 0);
}

// Each channel remembers its own state and acts only when its own flag changes, so whichever
// changed last decides whether the shared loop is heard.
TEST_F(AudioControllerTest, ExcavatorAndLoaderArmChannelsShareTheArmLoopOnTheirOwnLatches) {
    controller->ForExcavator = true;
    controller->ForWheelLoader = true;
    GlobalScripts::ArmAudioGoingUp = true;
    Frames(2);
    GlobalScripts::LoaderArmAudioGoingUp = true;
    Frames(2);
    EXPECT_EQ(Starts("Arm"), 1) << "the loader channel shows an object that is already shown";
    GlobalScripts::ArmAudioGoingUp = false;
    Frames(2);
    EXPECT_FALSE(Playing("Arm")) << "the excavator channel hides it although the loader arm still moves";
    GlobalScripts::ArmAudioGoingUp = true;
    Frames(2);
    EXPECT_TRUE(Playing("Arm"));
    GlobalScripts::LoaderArmAudioGoingUp = false;
    Frames(2);
    EXPECT_FALSE(Playing("Arm")) << "and the loader channel hides it while the excavator arm moves";
    // The starts are the two rises of the excavator flag; the stops are one release from each
    // channel.
    EXPECT_EQ(Starts("Arm"), 2);
    EXPECT_EQ(Stops("Arm"), 2);
}

TEST_F(AudioControllerTest, UnselectedChannelsAndMissingLoopsStaySilent) {
    // One flag for each of the three machines, with no selector on.
    GlobalScripts::BoomAudioGoingUp = GlobalScripts::TruckAudioBackisGoingUp =
        GlobalScripts::LoaderArmAudioGoingUp = true;
    Frames(3);
    EXPECT_TRUE(AudioRecorder::events().empty());

    controller->ForExcavator = true;
    // The boom flag is still up from above, so the boom now moves without a loop object to show.
    controller->ExBoomSound = nullptr;
    // Leaves clip 0, the boom's knock, and drops clip 1, which the arm would use at its stop.
    controller->ExcavatorAudio.resize(1);
    GlobalScripts::ArmAudioGoingUp = true;
    Frames(3);
    GlobalScripts::ArmAudiofullAngle = true;
    GlobalScripts::BoomAudiofullAngle = true;
    Frames(3);
    EXPECT_EQ(AudioRecorder::Count(Kind::OneShot, "Sound"), 1)
        << "the boom knock plays; the arm's clip is missing";
    EXPECT_EQ(Shots("boom_stop"), 1);
}

} // namespace
} // namespace gw::test
