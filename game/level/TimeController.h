#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace gw {

// The mission clock: counts the mission's allowance down on game time, shows it as minutes and
// seconds, and fails the mission five seconds after it runs out.
class TimeController : public Component {
  public:
    Ref<Text> timecounterText;
    // Its parent object is the time-up message panel.
    Ref<Text> TimeUptext;
    // Seconds allowed, indexed by mission number.
    std::vector<int> timeToCompleteLevels;
    float timeToCompleteLevel = 0.0f;
    bool isAttackMode = false;
    int remainder = 0;

    static inline bool isTimeOver = false;
    static inline bool isGamePaused = false;
    static inline bool checkIt = false;

    static constexpr float kFailDelay = 5.0f;
    static constexpr float kRestartAllowance = 10.0f;
    static constexpr float kCheckAfter = 10.0f;

    void Start() override;
    void Update() override;

    void starton_failtime();

    // The clock face for `seconds` left: "0" + minutes, ":", seconds with a leading 0 up to 9.
    static std::string Display(float seconds);

  private:
    void TimeUp();

    float allowance_ = 0.0f; // the mission's own allowance, taken at start
};

} // namespace gw
