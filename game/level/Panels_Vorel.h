#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

// The in-mission overlays: victory, failure (also time-up), pause and the commercial break, the
// pause button and the controls hidden while an overlay is up. The success dialog is where
// progress is saved.
class Panels_Vorel : public Component {
  public:
    Ref<GameObject> successPanel;
    Ref<GameObject> failedPanel;
    Ref<GameObject> pausedPanel;
    Ref<GameObject> GameControls;
    Ref<GameObject> commercialpanel;
    Ref<GameObject> ExcavatorManager;
    Ref<GameObject> victorypanel;
    Ref<GameObject> PauseBtn;
    Ref<GameObject> mobileControls;
    AudioClip lvlComplete;
    AudioClip lvlFail;
    AudioClip buttonSound;
    Ref<GameObject> VktCanvas;
    Ref<GameObject> flybtn;
    Ref<GameObject> flycar;
    Ref<GameObject> robot;
    Ref<GameObject> MinimapCanvas;
    std::vector<Ref<GameObject>> VktCar;
    std::vector<Ref<GameObject>> effects;

    static inline Ref<Panels_Vorel> instance;
    static inline bool rateUsFlag = false;
    static inline bool isGameOver = false;
    static inline bool ads = false;

    static constexpr int kMissionCount = 44;
    static constexpr int kFailCycle = 4;
    // What the next button after the last mission leaves unlocked.
    static constexpr int kUnlockedAfterLastNext = 41;

    void Awake() override;
    void Start() override;

    void ClearUI();
    void ShowUI();
    void Dia_Success();
    void Dia_Failed();
    void Dia_TimesUp();
    void Dia_Paused();
    void Dia_Resume();
    void Dia_CommercialBreak();
    void Btn_Main();
    void Btn_Restart();
    void Btn_Next();
    void Btn_Resume();
    void resetLevel();

    // The unlock rule: the number of unlocked missions after finishing mission `mission` with
    // `unlocked` missions open.
    static int UnlockedAfterSuccess(int mission, int unlocked);

  private:
    void Play(const AudioClip& clip);
    void RestoreTerrain();
    // A result is already on screen, or the other outcome was reported first.
    bool OutcomeDecided(bool success) const;

    bool diaCalled = false;
};

} // namespace gw
