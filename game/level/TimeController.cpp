/*
 * Counts a mission's seconds down each frame and raises the failure when they run out. Start loads
 * the allowance by mission index and clears the static flags, Update lowers the clock and
 * refreshes the text, and TimeUp runs once, latched by isTimeOver. starton_failtime refills the
 * clock and releases that latch, so a second run-out fails the mission again.
 */
#include "game/level/TimeController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/Manager_Vorel.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

GW_COMPONENT(TimeController) {
    t.field("timecounterText", &TimeController::timecounterText)
        .field("TimeUptext", &TimeController::TimeUptext)
        .field("timeToCompleteLevels", &TimeController::timeToCompleteLevels)
        .field("timeToCompleteLevel", &TimeController::timeToCompleteLevel)
        .field("isAttackMode", &TimeController::isAttackMode)
        .field("remainder", &TimeController::remainder)
        .op("starton_failtime", &TimeController::starton_failtime);
}

GW_STATIC_HOLDER(TimeController) {
    h.field("isTimeOver", &TimeController::isTimeOver)
        .field("isGamePaused", &TimeController::isGamePaused)
        .field("checkIt", &TimeController::checkIt);
}

void TimeController::Start() {
    remainder = GlobalScripts::CurrLevelIndex;
    // The static flags outlive a single component, so values left by an earlier mission have to be
    // cleared here.
    checkIt = false;
    isAttackMode = false;
    isTimeOver = false;
    isGamePaused = false;
    // A mission the table does not cover has no time limit: the clock stays off.
    if (remainder < 0 || remainder >= static_cast<int>(timeToCompleteLevels.size())) {
        set_enabled(false);
        return;
    }
    allowance_ = static_cast<float>(timeToCompleteLevels[static_cast<size_t>(remainder)]);
    timeToCompleteLevel = allowance_;
}

// Gives 01:05 for 65.7 seconds. Truncating towards zero also turns a small negative rest such as
// -0.01 into 00:00.
std::string TimeController::Display(float seconds) {
    const int minutes = static_cast<int>(std::trunc(std::abs(seconds / 60.0f)));
    const int secs = static_cast<int>(std::trunc(seconds)) % 60;
    std::string face = "0";
    face += std::to_string(minutes);
    face += secs <= 9 ? ":0" : ":";
    face += std::to_string(secs);
    return face;
}

void TimeController::Update() {
    const float shown = timeToCompleteLevel;
    // Once below zero the clock stops there: the time-up handling has a single moment to act on.
    if (shown >= 0.0f && !isGamePaused) timeToCompleteLevel = shown - Time::deltaTime;
    // With an allowance of 60 this turns true once 50 or less is left.
    if (timeToCompleteLevel <= allowance_ - kCheckAfter) checkIt = true;
    // A clock at exactly 0 is not yet time up.
    if (timeToCompleteLevel < 0.0f && !isTimeOver) TimeUp();
    // Shows the value from before this frame's step.
    if (Text* counter = timecounterText.get()) counter->text = Display(shown);
}

void TimeController::TimeUp() {
    if (Text* message = TimeUptext.get()) {
        if (Transform* panel = message->transform()->parent()) panel->gameObject()->SetActive(true);
        message->text = "Time's Up You Are Late ";
    }
    if (Manager_Vorel* manager = Manager_Vorel::instance.get()) manager->OnFailAfter(kFailDelay);
    isTimeOver = true;
}

void TimeController::starton_failtime() {
    checkIt = false;
    timeToCompleteLevel = kRestartAllowance;
    isAttackMode = false;
    isTimeOver = false;
    isGamePaused = false;
}

} // namespace gw
