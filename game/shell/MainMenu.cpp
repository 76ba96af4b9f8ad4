/*
 * Runs the main menu's buttons: each handler plays the click sound, then loads the next scene,
 * swaps the menu for the exit dialog, or quits. Handlers are registered as named operations, and
 * the static values are registered apart from the per-object fields because all menus share them.
 */
#include "game/shell/MainMenu.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/Shown.h"
#include "game/shell/Sounds.h"

namespace gw {

GW_COMPONENT(MainMenu) {
    t.field("exitClass", &MainMenu::exitClass)
        .field("exitClassObject", &MainMenu::exitClassObject)
        .field("dialogexit", &MainMenu::dialogexit)
        .field("play", &MainMenu::play)
        .field("ContinueBtn", &MainMenu::ContinueBtn)
        .field("feedback", &MainMenu::feedback)
        .field("exitbt", &MainMenu::exitbt)
        .field("playerobj1", &MainMenu::playerobj1)
        .field("buttonSound", &MainMenu::buttonSound)
        .field("gamename", &MainMenu::gamename)
        .op("Play", &MainMenu::Play)
        .op("Continue", &MainMenu::Continue)
        .op("Exit", &MainMenu::Exit)
        .op("ButtonNo", &MainMenu::ButtonNo)
        .op("ButtonYes", &MainMenu::ButtonYes)
        .op("FeedBack", &MainMenu::FeedBack)
        .op("moreapps", &MainMenu::moreapps)
        .op("mopubrewardedvideo", &MainMenu::mopubrewardedvideo);
}

GW_STATIC_HOLDER(MainMenu) {
    h.field("ads", &MainMenu::ads)
        .field("mainmenufirst", &MainMenu::mainmenufirst)
        .field("adsalternative", &MainMenu::adsalternative);
}

void MainMenu::Click() {
    PlayOneShotOn(gameObject(), buttonSound);
}

// Exit and ButtonNo call this with opposite values to the dialog's, so these objects and the
// dialog are not shown together.
void MainMenu::ShowMenuButtons(bool shown) {
    SetShown(play, shown);
    SetShown(feedback, shown);
    SetShown(exitbt, shown);
    SetShown(playerobj1, shown);
}

void MainMenu::Play() {
    Click();
    // Relies on build order: from build index 0 this loads scene 1, so inserting a scene after the
    // menu changes where Play leads.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void MainMenu::Continue() {
    Click();
    // The flag is static, so once cleared it stays false when the menu scene is loaded again; Play
    // leaves it untouched.
    if (mainmenufirst) mainmenufirst = false;
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void MainMenu::Exit() {
    Click();
    SetShown(dialogexit, true);
    ShowMenuButtons(false);
}

void MainMenu::ButtonNo() {
    Click();
    SetShown(dialogexit, false);
    ShowMenuButtons(true);
}

void MainMenu::ButtonYes() {
    Click();
    Application::Quit();
}

void MainMenu::FeedBack() {
    Click();
}

void MainMenu::moreapps() {
    Click();
}

} // namespace gw
