#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gw {

// The mission-selection screen: unlocks the entries the saved progress allows, marks the newest
// one, and takes the picked mission into the gameplay scene behind a ten-second loading bar.
class SelectionS_Vorel : public Component {
  public:
    Ref<GameObject> back;
    Ref<GameObject> loading;
    Ref<GameObject> button_back;
    Ref<GameObject> level_selection;
    AudioClip buttonSound;
    int levelOpen = 0;
    // One entry per mission; child 1 of an entry is its lock mark, child 2 its newest-mission mark.
    std::vector<Ref<Button>> levelsContent;
    Ref<Slider> loadingslider;
    Ref<Text> loadingtext;

    static constexpr int kMissionCount = 44;
    static constexpr int kLockMark = 1;
    static constexpr int kNewestMark = 2;
    static constexpr const char* kGameplayScene = "PlayroundView_2022";
    static constexpr int kGameplayBuildIndex = 3;
    // Bar units per second of game time: the bar fills in ten seconds.
    static constexpr float kFillRate = 0.1f;

    void Start() override;

    void levels(int n);
    void OnBtnBack();
    void go();
    void cutscenepref();

    // "<size=35>{0}%</size>" with the bar value as a whole percentage.
    static std::string LoadingText(float barValue);

  private:
    void Click();
    void ClampProgress();
    void ShowEntries();
    Coroutine LoadGameplay();

    int index = 0;
};

} // namespace gw
