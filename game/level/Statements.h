#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace gw {

// Types the current mission's briefing when the scene starts and unlocks the start button once
// there has been time to read the start of it.
class Statements : public Component {
  public:
    int level = 0;
    Ref<Text> missionbottom;
    // One briefing per mission.
    std::vector<std::string> bottomstatements;
    AudioClip typingsound;
    Ref<GameObject> play;

    static constexpr float kStartButtonDelay = 3.5f;

    void Start() override;
    void startbutton();

  private:
    int n = 0;
};

} // namespace gw
