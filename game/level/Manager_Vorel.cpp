/*
 * Runs a mission's flow from the intro wait to its outcome, plus the pause, restart, menu and
 * rating buttons. Start waits out the intro and then offers the play button; StartGame brings up
 * the driving canvas. Outcomes pass through Report, which lets the first kind win, and are usually
 * shown by a delayed call to OnSuccess or OnFail. Panel work goes to the shared panels object and
 * is skipped when there is none.
 */
#include "game/level/Manager_Vorel.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/level/MissionTable.h"
#include "game/level/Panels_Vorel.h"
#include "game/level/VehicleFollowing.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(Manager_Vorel) {
    // Both overloads are bound; a call picks one by its number of arguments. The one-argument form
    // is registered last, so a lookup by name alone (Invoke) still finds the form scene events use.
    void (Manager_Vorel::*successAfterPlain)() = &Manager_Vorel::OnSuccessAfter;
    void (Manager_Vorel::*successAfter)(bool) = &Manager_Vorel::OnSuccessAfter;
    t.field("maincamera", &Manager_Vorel::maincamera)
        .field("tourCamera", &Manager_Vorel::tourCamera)
        .field("PlayButton", &Manager_Vorel::PlayButton)
        .field("AttemptImage", &Manager_Vorel::AttemptImage)
        .field("skipButton", &Manager_Vorel::skipButton)
        .field("CAdd", &Manager_Vorel::CAdd)
        .field("TimeDelay", &Manager_Vorel::TimeDelay)
        .field("buttonSound", &Manager_Vorel::buttonSound)
        .field("attempText", &Manager_Vorel::attempText)
        .field("obj1", &Manager_Vorel::obj1)
        .field("water", &Manager_Vorel::water)
        .field("obj2", &Manager_Vorel::obj2)
        .field("startpanal", &Manager_Vorel::startpanal)
        .field("referenceObject", &Manager_Vorel::referenceObject)
        .field("ContinueBtn", &Manager_Vorel::ContinueBtn)
        .op("OnSuccessAfter", successAfterPlain)
        .op("OnSuccessAfter", successAfter)
        .op("OnSuccess", &Manager_Vorel::OnSuccess)
        .op("OnFailAfter", &Manager_Vorel::OnFailAfter)
        .op("OnFail", &Manager_Vorel::OnFail)
        .op("soundoff", &Manager_Vorel::soundoff)
        .op("StartGame", &Manager_Vorel::StartGame)
        .op("OnTapPause", &Manager_Vorel::OnTapPause)
        .op("OnTapResume", &Manager_Vorel::OnTapResume)
        .op("OnTapRestart", &Manager_Vorel::OnTapRestart)
        .op("OnTapMain", &Manager_Vorel::OnTapMain)
        .op("OnTapNext", &Manager_Vorel::OnTapNext)
        .op("OnRated", &Manager_Vorel::OnRated)
        .op("OnLater", &Manager_Vorel::OnLater)
        .op("HideAttempts", &Manager_Vorel::HideAttempts)
        .op("firsttime", &Manager_Vorel::firsttime);
}

namespace {
Panels_Vorel* Panels() {
    return Panels_Vorel::instance.get();
}

// Takes a pointer to member so that the check for a missing panels object sits in one place,
// before the field is read.
GameObject* PanelObject(Ref<GameObject> Panels_Vorel::*field) {
    Panels_Vorel* panels = Panels();
    return panels ? (panels->*field).get() : nullptr;
}

void ShowPanelObject(Ref<GameObject> Panels_Vorel::*field, bool shown) {
    if (GameObject* o = PanelObject(field)) o->SetActive(shown);
}
} // namespace

void Manager_Vorel::Awake() {
    restart = false;
    instance = this;
}

void Manager_Vorel::Start() {
    StartCoroutine(Intro());
}

Coroutine Manager_Vorel::Intro() {
    co_await WaitForSeconds{kIntro};
    StratGameAfterIntro();
}

// Keeps the driving canvas hidden until StartGame shows it.
void Manager_Vorel::StratGameAfterIntro() {
    ShowPanelObject(&Panels_Vorel::VktCanvas, false);
    SetShown(PlayButton, true);
    ShowPanelObject(&Panels_Vorel::PauseBtn, true);
    Time::timeScale = 1.0f;
}

void Manager_Vorel::StartGame() {
    Time::timeScale = 1.0f;
    if (Panels_Vorel* panels = Panels()) panels->ShowUI();
    GamePlayed = true;
    ShowPanelObject(&Panels_Vorel::VktCanvas, true);
}

void Manager_Vorel::HideAttempts() {
    SetShown(AttemptImage, false);
}

// Refuses an outcome that contradicts the one already held, but accepts the same one again. After
// OnSuccessAfter, the delayed OnSuccess passes while an OnFail returns early.
bool Manager_Vorel::Report(Outcome outcome) {
    if (reported != Outcome::None && reported != outcome) return false;
    reported = outcome;
    return true;
}

void Manager_Vorel::OnSuccessAfter() {
    if (!Report(Outcome::Success)) return;
    ShowPanelObject(&Panels_Vorel::PauseBtn, false);
    Invoke("OnSuccess", kSuccessDelay);
}

// Unlike the plain form, this one also hides the mobile controls, and the continue button when
// NoNext is true.
void Manager_Vorel::OnSuccessAfter(bool NoNext) {
    if (!Report(Outcome::Success)) return;
    if (NoNext) SetShown(ContinueBtn, false);
    ShowPanelObject(&Panels_Vorel::mobileControls, false);
    ShowPanelObject(&Panels_Vorel::PauseBtn, false);
    Invoke("OnSuccess", kSuccessDelay);
}

void Manager_Vorel::OnSuccess() {
    if (!Report(Outcome::Success)) return;
    if (Panels_Vorel* panels = Panels()) panels->Dia_Success();
}

void Manager_Vorel::OnFailAfter(float time) {
    // The failure is recorded now, not when the delay ends, so a success arriving in between is
    // turned away.
    if (!Report(Outcome::Failure)) return;
    Invoke("OnFail", time);
}

void Manager_Vorel::OnFail() {
    if (!Report(Outcome::Failure)) return;
    if (Panels_Vorel* panels = Panels()) panels->Dia_Failed();
}

// Finds the director through the VehicleFollowing interface, so this class needs no knowledge of
// its concrete type. Without a director or a followed vehicle nothing happens.
void Manager_Vorel::SetVehicleSound(bool on) {
    const VehicleFollowing* director = World::Current().FindObjectOfType<VehicleFollowing>(true);
    Transform* vehicle = director ? director->FollowedVehicle() : nullptr;
    if (vehicle) SetChildShown(vehicle->gameObject(), kVehicleSoundChild, on);
}

void Manager_Vorel::soundoff() {
    SetVehicleSound(false);
}

void Manager_Vorel::OnTapPause() {
    Panels_Vorel* panels = Panels();
    if (panels) panels->ClearUI();
    // timeScale is global, not part of the scene, so resume, restart and the main menu each set it
    // back to 1.
    Time::timeScale = 0.0f;
    if (panels) panels->Dia_Paused();
    SetVehicleSound(false);
}

void Manager_Vorel::OnTapResume() {
    Time::timeScale = 1.0f;
    if (Panels_Vorel* panels = Panels()) panels->Dia_Resume();
    SetVehicleSound(true);
}

void Manager_Vorel::OnTapRestart() {
    // The load is asynchronous and the buttons can still be tapped meanwhile; the flag makes later
    // taps do nothing. Awake clears it.
    if (restart) return;
    restart = true;
    Time::timeScale = 1.0f;
    if (Panels_Vorel* panels = Panels()) panels->Btn_Restart();
    SceneManager::LoadSceneAsync(SceneManager::GetActiveScene().name);
}

void Manager_Vorel::OnTapMain() {
    Time::timeScale = 1.0f;
    if (Panels_Vorel* panels = Panels()) panels->Btn_Main();
    SceneManager::LoadScene(kSelectionScene);
}

void Manager_Vorel::OnTapNext() {
    if (Panels_Vorel* panels = Panels()) panels->Btn_Next();
    Time::timeScale = 1.0f;
    Debug::Log(std::to_string(GlobalScripts::CurrLevelIndex));
}

void Manager_Vorel::OnRated() {
    Panels_Vorel::rateUsFlag = true;
    SavedKeys::Rated.Set(1);
}

void Manager_Vorel::OnLater() {
    // Adds one to the saved count at each postponement: 2 becomes 3.
    SavedKeys::RateSeen.Set(SavedKeys::RateSeen.Get() + 1);
}

void Manager_Vorel::firsttime() {
    const MissionSetup* setup = MissionSetupOf(GlobalScripts::CurrLevelIndex);
    // Without a setup, a hint or a panel, nothing is shown. Otherwise the text is filled in before
    // the panel appears, so an earlier hint is not seen.
    if (!setup || setup->startHint.empty() || !startpanal) return;
    // One panel serves every mission that has a hint: it says this mission's.
    if (Transform* line = startpanal->transform()->Find("HintText"))
        if (Text* text = line->gameObject()->GetComponent<Text>()) text->text = std::string(setup->startHint);
    SetShown(startpanal, true);
}

void Manager_Vorel::OnApplicationQuit() {
    SavedKeys::InventoryStoredToLoad.Set(1);
}

} // namespace gw
