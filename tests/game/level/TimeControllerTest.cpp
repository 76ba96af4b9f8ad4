/*
 * Checks the mission clock, from its display to the delayed failure after time runs out, and the
 * slow-motion components that change Time::timeScale. Clock builds a TimeController with its
 * labels and a table of allowances; tests then let time pass with Frames or Seconds and read the
 * remaining time beside the static flags isTimeOver and checkIt. The slow-motion tests need no
 * mission clock: they add a component and watch the scale drop and, for phases, come back.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/level/ApplyingSlowMotion.h"
#include "game/level/SlowMotionController.h"
#include "game/level/TimeControl.h"
#include "game/level/TimeController.h"
#include "tests/game/level/GoalFixture.h"

namespace gw {
namespace {

// The mission clock of mission 2 with its face, and the time-up message on its own panel.
class TimeControllerTest : public test::GoalFixture {
  protected:
    // With `covered` false the table ends at mission 0, so mission 2 has no entry and `allowance`
    // goes unused. With `outcomes` false there is no outcome manager to show a failure.
    TimeController* Clock(int allowance, bool covered = true, bool outcomes = true) {
        GlobalScripts::CurrLevelIndex = 2;
        if (outcomes) Outcomes();
        face = Object("TimerText")->AddComponent<Text>();
        late = Object("TimeUpPanel");
        late->SetActive(false);
        // The message hangs under the hidden panel, so it comes into view only together with it.
        message = Object("TimeUpText", "Untagged", late->transform())->AddComponent<Text>();
        auto* clock = Object("MissionClock")->AddComponent<TimeController>();
        clock->timecounterText = face;
        clock->TimeUptext = message;
        // The allowance sits at index 2, the current mission; the 600s before it would give a
        // wrong index away.
        clock->timeToCompleteLevels = covered ? std::vector<int>{600, 600, allowance} : std::vector<int>{600};
        return clock;
    }

    Text* face = nullptr;
    GameObject* late = nullptr;
    Text* message = nullptr;
};

TEST_F(TimeControllerTest, ShowsMinutesWithOneLeadingZeroAndSecondsWithTwoDigits) {
    struct Case {
        float left;
        const char* shown;
    };
    // The zero is put in front of the minutes whatever their length, so 600 s reads 010:00.
    // Seconds are cut, not rounded: 59.99 gives 00:59. A value just below zero still reads 00:00.
    const Case cases[] = {{65.0f, "01:05"},  {9.5f, "00:09"}, {125.0f, "02:05"}, {600.0f, "010:00"},
                          {59.99f, "00:59"}, {0.4f, "00:00"}, {-0.01f, "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(TimeController::Display(c.left), c.shown);
    }
    // The face shows the time left before this frame's tick.
    TimeController* clock = Clock(65);
    Frames(1);
    EXPECT_EQ(face->text, "01:05");
    EXPECT_LT(clock->timeToCompleteLevel, 65.0f);
}

TEST_F(TimeControllerTest, RunningOutStopsTheClockAndFailsFiveSecondsLater) {
    TimeController* clock = Clock(2);
    Seconds(1.95);
    EXPECT_FALSE(late->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_TRUE(late->activeSelf());
    EXPECT_EQ(message->text, "Time's Up You Are Late ");
    // It stops at its first value below zero, and the face stays at zero.
    const float stopped = clock->timeToCompleteLevel;
    EXPECT_LT(stopped, 0.0f);
    // The last tick can overshoot zero by at most one frame, 1/60 s; the extra 0.0001 absorbs
    // rounding.
    EXPECT_GT(stopped, -1.0f / 60.0f - 1e-4f);
    Seconds(1.0);
    EXPECT_EQ(clock->timeToCompleteLevel, stopped);
    EXPECT_EQ(face->text, "00:00");
    // Time ran out about 0.05 s before the panel check, so this reaches roughly 4.85 s after it,
    // and the next 0.3 s crosses the five-second mark.
    Seconds(3.8);
    EXPECT_FALSE(failed->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(failed->activeSelf());
}

TEST_F(TimeControllerTest, PausingAfterTimeUpDelaysTheFailure) {
    Clock(1);
    Seconds(1.1);
    ASSERT_TRUE(TimeController::isTimeOver);
    Seconds(2.0);
    Manager_Vorel::instance->OnTapPause();
    // About 2.1 s of the five had passed at the pause. Had these 4 s counted, the failure would
    // already show; instead 2.8 s more reaches 4.9 s and the last 0.4 s goes past five.
    Seconds(4.0);
    EXPECT_FALSE(failed->activeSelf());
    Manager_Vorel::instance->OnTapResume();
    Seconds(2.8);
    EXPECT_FALSE(failed->activeSelf());
    Seconds(0.4);
    EXPECT_TRUE(failed->activeSelf());
}

TEST_F(TimeControllerTest, HeldClockAndMarkers) {
    TimeController* clock = Clock(30);
    Frames(1);
    EXPECT_FALSE(TimeController::checkIt);
    TimeController::isGamePaused = true;
    const float held = clock->timeToCompleteLevel;
    Seconds(1.0);
    // Compared exactly, since a held clock must not lose even one tick.
    EXPECT_EQ(clock->timeToCompleteLevel, held);
    TimeController::isGamePaused = false;
    Seconds(10.1);
    // Ten seconds of the allowance have gone.
    EXPECT_TRUE(TimeController::checkIt);

    // Starts a fresh ten-second countdown, whatever was left, and clears the marker.
    clock->starton_failtime();
    EXPECT_FALSE(TimeController::checkIt);
    EXPECT_EQ(clock->timeToCompleteLevel, 10.0f);
}

TEST_F(TimeControllerTest, ANewCountdownAfterTimeUpRunsOutAgain) {
    // No outcome manager here: its failure dialog would stop the game's clock.
    TimeController* clock = Clock(1, true, false);
    Seconds(1.1);
    ASSERT_TRUE(TimeController::isTimeOver);
    clock->starton_failtime();
    EXPECT_FALSE(TimeController::isTimeOver);
    // 9.9 s and then 0.2 s more bracket the new ten-second countdown, which shows that time-up is
    // raised a second time.
    Seconds(9.9);
    EXPECT_FALSE(TimeController::isTimeOver);
    Seconds(0.2);
    EXPECT_TRUE(TimeController::isTimeOver);
}

TEST_F(TimeControllerTest, AMissionTheTableLacksHasNoClock) {
    TimeController* clock = Clock(5, false);
    // Longer than the 5 passed in, which never reached the table; the clock turns itself off
    // instead of running out.
    Seconds(8.0);
    EXPECT_FALSE(clock->enabled());
    EXPECT_FALSE(TimeController::isTimeOver);
    EXPECT_FALSE(late->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
}

class SlowMotionTest : public test::GoalFixture {
  protected:
    // The static pointer outlives the test, so it is cleared to keep a later test from starting
    // with this one's controller.
    ~SlowMotionTest() override { SlowMotionController::instance = nullptr; }
};

TEST_F(SlowMotionTest, APhaseSlowsTheGameAfterItsDelayForItsDurationThenHandsTheClockBack) {
    auto* apply = Object("SlowMo")->AddComponent<ApplyingSlowMotion>();
    apply->delay = 1.0f;
    apply->desiredFreezeDuration = 2.0f;
    apply->desiredTimeScale = 0.25f;
    // The phase should run from 1 s to 3 s. The checks fall at 0.9, 1.1, 2.9 and 3.1 s; counted in
    // game time at a scale of 0.25, two seconds would last eight.
    Seconds(0.9);
    EXPECT_EQ(Time::timeScale, 1.0f);
    Seconds(0.2);
    EXPECT_EQ(Time::timeScale, 0.25f);
    // Timed on the real clock, so the slowed game does not stretch the phase.
    Seconds(1.8);
    EXPECT_EQ(Time::timeScale, 0.25f);
    Seconds(0.2);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(SlowMotionController::instance->pendingPhases(), 0);
}

TEST_F(SlowMotionTest, PhasesRunInTurnAndLeaveAPauseAlone) {
    auto* controller = Object("Controller")->AddComponent<SlowMotionController>();
    // The arguments are duration, scale and delay. The second delay counts from the end of the
    // first phase, so the phases cover about 0 to 1 s and 1.5 to 2.5 s.
    controller->AddPhase(1.0f, 0.5f, 0.0f);
    controller->AddPhase(1.0f, 0.2f, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(Time::timeScale, 0.5f);
    Seconds(1.0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    Seconds(0.2);
    EXPECT_EQ(Time::timeScale, 0.2f);
    Time::timeScale = 0.0f; // the player pauses during the second phase
    // Runs past the end of the second phase, which must finish without putting the scale back to 1
    // over the pause.
    Seconds(1.0);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FALSE(controller->slowing());
}

TEST_F(SlowMotionTest, DoSlowmotionDropsTheClockAndLeavesItThere) {
    auto* control = Object("TimeControl")->AddComponent<TimeControl>();
    control->DoSlowmotion();
    EXPECT_EQ(Time::timeScale, 0.05f);
    Seconds(3.0);
    EXPECT_EQ(Time::timeScale, 0.05f);
    control->SlowdownFactore = 0.3f;
    // The scale is set to the factor, not multiplied by it: 0.05 becomes 0.3, not 0.015.
    control->DoSlowmotion();
    EXPECT_EQ(Time::timeScale, 0.3f);
}

} // namespace
} // namespace gw
