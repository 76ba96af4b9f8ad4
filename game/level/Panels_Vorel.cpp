/*
 * Switches the in-mission panels and controls on and off, and stops or restarts game time through
 * Time::timeScale. Dia_Success and Dia_Failed first ask OutcomeDecided, which joins diaCalled with
 * the first report kept by Manager_Vorel, so that one result holds for the scene. Success then
 * raises the unlocked count saved in Tank1, and failure moves the onfail counter. Both leave the
 * time scale at 0 until a button method such as Btn_Main, Btn_Next or Btn_Resume sets it back to
 * 1.
 */
#include "game/level/Panels_Vorel.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/level/Manager_Vorel.h"
#include "game/level/TerrainRestore.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/Shown.h"
#include "game/shell/SideModeLink.h"
#include "game/shell/Sounds.h"

namespace gw {

GW_COMPONENT(Panels_Vorel) {
    t.field("successPanel", &Panels_Vorel::successPanel)
        .field("failedPanel", &Panels_Vorel::failedPanel)
        .field("pausedPanel", &Panels_Vorel::pausedPanel)
        .field("GameControls", &Panels_Vorel::GameControls)
        .field("commercialpanel", &Panels_Vorel::commercialpanel)
        .field("ExcavatorManager", &Panels_Vorel::ExcavatorManager)
        .field("victorypanel", &Panels_Vorel::victorypanel)
        .field("PauseBtn", &Panels_Vorel::PauseBtn)
        .field("mobileControls", &Panels_Vorel::mobileControls)
        .field("lvlComplete", &Panels_Vorel::lvlComplete)
        .field("lvlFail", &Panels_Vorel::lvlFail)
        .field("buttonSound", &Panels_Vorel::buttonSound)
        .field("VktCanvas", &Panels_Vorel::VktCanvas)
        .field("flybtn", &Panels_Vorel::flybtn)
        .field("flycar", &Panels_Vorel::flycar)
        .field("robot", &Panels_Vorel::robot)
        .field("MinimapCanvas", &Panels_Vorel::MinimapCanvas)
        .field("VktCar", &Panels_Vorel::VktCar)
        .field("effects", &Panels_Vorel::effects)
        .op("ClearUI", &Panels_Vorel::ClearUI)
        .op("ShowUI", &Panels_Vorel::ShowUI)
        .op("Dia_Success", &Panels_Vorel::Dia_Success)
        .op("Dia_Failed", &Panels_Vorel::Dia_Failed)
        .op("Dia_TimesUp", &Panels_Vorel::Dia_TimesUp)
        .op("Dia_Paused", &Panels_Vorel::Dia_Paused)
        .op("Dia_Resume", &Panels_Vorel::Dia_Resume)
        .op("Dia_CommercialBreak", &Panels_Vorel::Dia_CommercialBreak)
        .op("Btn_Main", &Panels_Vorel::Btn_Main)
        .op("Btn_Restart", &Panels_Vorel::Btn_Restart)
        .op("Btn_Next", &Panels_Vorel::Btn_Next)
        .op("Btn_Resume", &Panels_Vorel::Btn_Resume)
        .op("resetLevel", &Panels_Vorel::resetLevel);
}

GW_STATIC_HOLDER(Panels_Vorel) {
    h.field("rateUsFlag", &Panels_Vorel::rateUsFlag)
        .field("isGameOver", &Panels_Vorel::isGameOver)
        .field("ads", &Panels_Vorel::ads);
}

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
constexpr const char* kOldGameplayScene = "PlayroundView";

// Gives nullptr both when no object carries the tag and when the camera has no audio source, so
// callers test the result.
AudioSource* MainCameraAudio() {
    GameObject* camera = World::Current().FindWithTag(kMainCameraTag);
    return camera ? camera->GetComponent<AudioSource>() : nullptr;
}

void SilenceFollowedVehicle() {
    if (Manager_Vorel* manager = Manager_Vorel::instance.get()) manager->soundoff();
}
} // namespace

void Panels_Vorel::Awake() {
    instance = this;
}

// isGameOver and rateUsFlag are static and outlive a scene load; without this reset the last
// mission's values would carry over into the next.
void Panels_Vorel::Start() {
    isGameOver = false;
    diaCalled = false;
    rateUsFlag = false;
}

void Panels_Vorel::Play(const AudioClip& clip) {
    PlayOneShotOn(gameObject(), clip);
}

// Does nothing when the keeper is unset or carries no TerrainRestore, so callers need no check of
// their own.
void Panels_Vorel::RestoreTerrain() {
    GameObject* keeper = ExcavatorManager.get();
    if (!keeper) return;
    if (TerrainRestore* terrain = keeper->GetComponent<TerrainRestore>()) terrain->ResetTerrain();
}

// A first report of the same kind does not block the dialog. If failure was reported first,
// Dia_Success passes true, other becomes Failure and the answer is true. Without a manager,
// diaCalled alone decides.
bool Panels_Vorel::OutcomeDecided(bool success) const {
    if (diaCalled) return true;
    const Manager_Vorel* manager = Manager_Vorel::instance.get();
    const auto other = success ? Manager_Vorel::Outcome::Failure : Manager_Vorel::Outcome::Success;
    return manager && manager->firstReport() == other;
}

void Panels_Vorel::ClearUI() {
    SideModeLink::WeaponHudGui(false);
    SetShown(PauseBtn, false);
    SetShown(GameControls, false);
}

void Panels_Vorel::ShowUI() {
    SideModeLink::WeaponHudGui(true);
    SetShown(PauseBtn, true);
}

// Both rules add one to the count, and only when the mission lies at the edge of what is open.
// Finishing mission 3 turns 4 into 5 and 5 into 6, while 10 stays 10, so replaying an early
// mission unlocks nothing. Mission 43 with 44 open stays at 44, because the second rule ends at
// mission 42.
int Panels_Vorel::UnlockedAfterSuccess(int mission, int unlocked) {
    if (mission >= 0 && mission <= kMissionCount - 1 && unlocked == mission + 2) return mission + 3;
    if (mission >= 0 && mission <= kMissionCount - 2 && unlocked == mission + 1) return mission + 2;
    return unlocked;
}

void Panels_Vorel::Dia_Success() {
    // Runs before the outcome check, so the key is cleared even when the dialog is refused.
    SavedKeys::InventoryStoredToLoad.Set(0);
    Debug::Log("misionsucess");
    Debug::Log("Tank2" + std::to_string(SavedKeys::Tank2.Get()));
    Debug::Log("CurrLevelIndex" + std::to_string(GlobalScripts::CurrLevelIndex));
    if (OutcomeDecided(true)) return;

    SilenceFollowedVehicle();
    diaCalled = true;
    isGameOver = true;
    ClearUI();
    Play(lvlComplete);
    SetShown(victorypanel, true);

    const int unlocked = SavedKeys::Tank1.Get();
    const int after = UnlockedAfterSuccess(GlobalScripts::CurrLevelIndex, unlocked);
    if (after != unlocked) SavedKeys::Tank1.Set(after);
    Debug::Log("levelopenafter" + std::to_string(SavedKeys::LevelOpen.Get()));

    SetShown(PauseBtn, false);
    RestoreTerrain();
    Time::timeScale = 0.0f;
}

void Panels_Vorel::Dia_Failed() {
    if (AudioSource* audio = MainCameraAudio()) audio->Stop();
    SilenceFollowedVehicle();
    // The camera's audio and the vehicle have already been silenced, and the terrain is restored
    // after this block, so those steps happen even when the result was decided earlier. The panel
    // and the failure count belong to the first result only.
    if (!OutcomeDecided(false)) {
        diaCalled = true;
        isGameOver = true;
        Play(lvlFail);
        SetShown(GameControls, false);
        ClearUI();
        SetShown(failedPanel, true);
        const int failures = SavedKeys::onfail.Get();
        // With kFailCycle at 4 the counter runs 0, 1, 2, 3, 4 and then returns to 0, a cycle of
        // five failures.
        SavedKeys::onfail.Set(failures < kFailCycle ? failures + 1 : 0);
        SetShown(PauseBtn, false);
        Time::timeScale = 0.0f;
    }
    RestoreTerrain();
}

void Panels_Vorel::Dia_TimesUp() {
    SavedKeys::InventoryStoredToLoad.Set(0);
    StopAllCoroutines();
    Time::timeScale = 0.0f;
    SetShown(GameControls, false);
    SetShown(PauseBtn, false);
    ClearUI();
    SetShown(failedPanel, true);
}

void Panels_Vorel::Dia_Paused() {
    Play(buttonSound);
    Time::timeScale = 0.0f;
    SetShown(GameControls, false);
    SetShown(pausedPanel, true);
    ClearUI();
}

// Brings back the buttons and controls only. The time scale stays as it is; Btn_Resume is the
// method that sets it to 1.
void Panels_Vorel::Dia_Resume() {
    Play(buttonSound);
    ShowUI();
    SetShown(PauseBtn, true);
    // Without game controls the pause panel stays up, as it always has. With them, the controls
    // the pause took away come back, or the mission could not be played on.
    if (GameControls) {
        SetShown(GameControls, true);
        SetShown(pausedPanel, false);
    }
}

void Panels_Vorel::Dia_CommercialBreak() {
    ClearUI();
    SetShown(commercialpanel, true);
    if (rateUsFlag) rateUsFlag = false;
}

// Loads no scene itself: it puts the terrain back and lets time run. Btn_Restart relies on it for
// the same clean-up.
void Panels_Vorel::Btn_Main() {
    RestoreTerrain();
    Play(buttonSound);
    Time::timeScale = 1.0f;
}

void Panels_Vorel::Btn_Restart() {
    SavedKeys::InventoryStoredToLoad.Set(0);
    Btn_Main();
}

void Panels_Vorel::Btn_Next() {
    Debug::Log("Next Press");
    Play(buttonSound);
    const int previousScene = SceneManager::GetActiveScene().buildIndex - 1;
    // A reference, so the increment below changes the shared mission number that the loaded scene
    // will read.
    int& mission = GlobalScripts::CurrLevelIndex;
    if (mission >= 0 && mission <= kMissionCount - 1)
        ++mission;
    else if (mission == kMissionCount)
        SceneManager::LoadScene(previousScene);
    ++GlobalScripts::tweenCheck;
    // Mission 7 has become 8 here and the active scene is loaded again for it. Mission 43 has
    // become 44, so the number wraps to 0 and the scene one place earlier in the build order is
    // loaded.
    if (mission >= kMissionCount) {
        mission = 0;
        SceneManager::LoadScene(previousScene);
        // Going round again must not lock missions the player has already opened.
        if (SavedKeys::Tank1.Get() < kUnlockedAfterLastNext) SavedKeys::Tank1.Set(kUnlockedAfterLastNext);
    } else {
        SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    }
    // Dia_Success left the scale at 0, and Start does not raise it.
    Time::timeScale = 1.0f;
}

void Panels_Vorel::Btn_Resume() {
    Debug::Log("btn_resue");
    Play(buttonSound);
    SetShown(PauseBtn, true);
    Time::timeScale = 1.0f;
    if (AudioSource* audio = MainCameraAudio()) audio->Play();
}

void Panels_Vorel::resetLevel() {
    Debug::Log("Restet");
    SceneManager::LoadScene(kOldGameplayScene);
    if (Manager_Vorel* manager = Manager_Vorel::instance.get()) manager->StartGame();
}

} // namespace gw
