#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace gw {

class Transform;

// The one door through which the gameplay scene ends a mission, and the in-mission buttons (play,
// pause, resume, restart, main menu, next, rate) act. Success and failure reports become the
// result panels after their delay on game time.
class Manager_Vorel : public Component {
  public:
    enum class Outcome { None, Success, Failure };

    Ref<GameObject> maincamera;
    Ref<GameObject> tourCamera;
    Ref<GameObject> PlayButton;
    Ref<GameObject> AttemptImage;
    Ref<GameObject> skipButton;
    Ref<GameObject> CAdd;
    float TimeDelay = 0.0f;
    AudioClip buttonSound;
    Ref<Text> attempText;
    Ref<GameObject> obj1;
    Ref<GameObject> water;
    Ref<GameObject> obj2;
    Ref<GameObject> startpanal;
    // The object carrying the excavator-digging component.
    Ref<GameObject> referenceObject;
    Ref<GameObject> ContinueBtn;

    static inline Ref<Manager_Vorel> instance;

    static constexpr float kIntro = 0.5f;
    static constexpr float kSuccessDelay = 5.0f;
    static constexpr int kVehicleSoundChild = 6;
    static constexpr const char* kSelectionScene = "SelectionView_2022";

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    void StratGameAfterIntro();
    void StartGame();
    void HideAttempts();
    void OnSuccessAfter();
    void OnSuccessAfter(bool NoNext);
    void OnSuccess();
    void OnFailAfter(float time);
    void OnFail();
    void soundoff();
    void OnTapPause();
    void OnTapResume();
    void OnTapRestart();
    void OnTapMain();
    void OnTapNext();
    void OnRated();
    void OnLater();
    void firsttime();

    bool gamePlayed() const { return GamePlayed; }
    // The outcome reported first in this scene; a later report of the other kind is ignored.
    Outcome firstReport() const { return reported; }

  private:
    Coroutine Intro();
    // Records a report; false when the other outcome was reported first.
    bool Report(Outcome outcome);
    void SetVehicleSound(bool on);

    bool GamePlayed = false;
    bool restart = false;
    Outcome reported = Outcome::None;
};

} // namespace gw
