/*
 * Opens the mission entries that saved progress allows and loads the gameplay scene for the one
 * picked. Start first repairs the saved progress, then copies it to levelOpen, from which
 * ShowEntries unlocks the list. A press on an entry arrives in levels, which stores the choice in
 * GlobalScripts and starts the LoadGameplay coroutine. That coroutine fills the bar frame by frame
 * and holds the loaded scene back until the bar is full.
 */
#include "game/shell/SelectionS_Vorel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/Shown.h"
#include "game/shell/Sounds.h"

namespace gw {

GW_COMPONENT(SelectionS_Vorel) {
    t.field("back", &SelectionS_Vorel::back)
        .field("loading", &SelectionS_Vorel::loading)
        .field("button_back", &SelectionS_Vorel::button_back)
        .field("level_selection", &SelectionS_Vorel::level_selection)
        .field("buttonSound", &SelectionS_Vorel::buttonSound)
        .field("levelOpen", &SelectionS_Vorel::levelOpen)
        .field("levelsContent", &SelectionS_Vorel::levelsContent)
        .field("loadingslider", &SelectionS_Vorel::loadingslider)
        .field("loadingtext", &SelectionS_Vorel::loadingtext)
        .op("levels", &SelectionS_Vorel::levels)
        .op("OnBtnBack", &SelectionS_Vorel::OnBtnBack)
        .op("go", &SelectionS_Vorel::go)
        .op("cutscenepref", &SelectionS_Vorel::cutscenepref);
}

void SelectionS_Vorel::Start() {
    // The loading bar advances by game time, so a time scale of 0 left by an earlier scene would
    // freeze it.
    Time::timeScale = 1.0f;
    // Must come before the read below, so that a new player, whose absent key reads 0, gets
    // levelOpen 1 and one open entry.
    ClampProgress();
    levelOpen = SavedKeys::Tank1.Get();
    ShowEntries();
}

// Progress is kept within 1..44 here, the one place every player passes before a mission.
void SelectionS_Vorel::ClampProgress() {
    const int unlocked = SavedKeys::Tank1.Get();
    if (unlocked <= 0) SavedKeys::Tank1.Set(1);
    if (unlocked >= kMissionCount) {
        SavedKeys::Tank1.Set(kMissionCount);
        // With every mission unlocked, the entry brought forward is the first again.
        GlobalScripts::tweenCheck = 0;
    }
}

void SelectionS_Vorel::ShowEntries() {
    const int entries = static_cast<int>(levelsContent.size());
    // tweenCheck grows with every next-mission press and can run past the last entry while some
    // missions are still locked; then there is simply no entry to bring forward.
    const int current = GlobalScripts::tweenCheck;
    if (current >= 0 && current < entries)
        if (Button* entry = levelsContent[static_cast<size_t>(current)].get())
            entry->gameObject()->SetActive(true);
    index = current;
    Debug::Log(std::to_string(current));

    // Limits the loop to entries that exist. With levelOpen 5 and 44 entries, entries 0 to 4 open
    // and entry 4 gets the newest mark.
    const int open = std::min(levelOpen, entries);
    for (int i = 0; i < open; ++i) {
        Button* entry = levelsContent[static_cast<size_t>(i)].get();
        if (!entry) continue;
        entry->interactable = true;
        SetChildShown(entry->gameObject(), kLockMark, false);
        SetChildShown(entry->gameObject(), kNewestMark, false);
    }
    // Runs after the loop, which has just cleared this mark on every open entry.
    if (open > 0)
        if (Button* newest = levelsContent[static_cast<size_t>(open - 1)].get())
            SetChildShown(newest->gameObject(), kNewestMark, true);
}

void SelectionS_Vorel::Click() {
    PlayOneShotOn(gameObject(), buttonSound);
}

void SelectionS_Vorel::levels(int n) {
    Click();
    // Stored before loading starts, since the choice travels to the next scene through this shared
    // value.
    GlobalScripts::CurrLevelIndex = n;
    SetShown(loading, true);
    SetShown(level_selection, false);
    StartCoroutine(LoadGameplay());
}

Coroutine SelectionS_Vorel::LoadGameplay() {
    SetShown(button_back, false);
    SetShown(loading, true);
    SetShown(back, false);
    // Gives the loading screen a frame to appear before the load begins.
    co_await NextFrame{};

    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(kGameplayScene);
    if (!load) co_return;
    load->allowSceneActivation = false;
    Debug::Log("Pro :" + FormatFloat(load->progress));
    // However fast the scene is ready, it is shown only once the bar is full.
    while (!load->isDone) {
        if (Slider* bar = loadingslider.get()) {
            bar->set_value(bar->value() + kFillRate * Time::deltaTime);
            if (Text* text = loadingtext.get()) text->text = LoadingText(bar->value());
            // Both conditions must hold: the scene is loaded up to its activation and the bar
            // stands at exactly 1, which relies on the slider stopping at its maximum.
            if (load->progress >= 0.9f && bar->value() == 1.0f) load->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
}

std::string SelectionS_Vorel::LoadingText(float barValue) {
    // Whole percent, halves away from zero, as the menus have always shown it.
    const long percent = std::lround(static_cast<double>(barValue) * 100.0);
    // A bar value of 0.125 is 12.5 percent and reads "<size=35>13%</size>".
    return "<size=35>" + std::to_string(percent) + "%</size>";
}

void SelectionS_Vorel::OnBtnBack() {
    Click();
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex - 1);
}

void SelectionS_Vorel::go() {
    // Goes straight to gameplay by build index, without the bar and without changing the chosen
    // mission.
    SceneManager::LoadScene(kGameplayBuildIndex);
}

void SelectionS_Vorel::cutscenepref() {
    // Makes the opening cut scene due again.
    SavedKeys::snowscene.Set(0);
}

} // namespace gw
