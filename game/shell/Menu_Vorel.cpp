/*
 * Answers the menu's buttons, which reach these methods through the names registered below. Play
 * swaps the menu for the loading overlay and leaves the scene change to a delayed loadlevel, while
 * Continue makes the same change at once. Exit and ButtonNo are mirror images: they swap the menu
 * and the exit dialog, so one of the two is on screen at a time.
 */
#include "game/shell/Menu_Vorel.h"

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/Shown.h"
#include "game/shell/Sounds.h"

namespace gw {

GW_COMPONENT(Menu_Vorel) {
    t.field("dialogexit", &Menu_Vorel::dialogexit)
        .field("mainmenu", &Menu_Vorel::mainmenu)
        .field("buttonSound", &Menu_Vorel::buttonSound)
        .field("Loading", &Menu_Vorel::Loading)
        .op("Play", &Menu_Vorel::Play)
        .op("loadlevel", &Menu_Vorel::loadlevel)
        .op("Continue", &Menu_Vorel::Continue)
        .op("FeedBack", &Menu_Vorel::FeedBack)
        .op("Exit", &Menu_Vorel::Exit)
        .op("ButtonYes", &Menu_Vorel::ButtonYes)
        .op("ButtonNo", &Menu_Vorel::ButtonNo)
        .op("moreapps", &Menu_Vorel::moreapps)
        .op("rateus", &Menu_Vorel::rateus);
}

void Menu_Vorel::Click() {
    PlayOneShotOn(gameObject(), buttonSound);
}

void Menu_Vorel::Play() {
    Click();
    SetShown(Loading, true);
    SetShown(mainmenu, false);
    // The call is made by name, so this string must stay equal to the op name registered above.
    // The overlay stands for the five seconds of kPlayDelay before loading begins.
    Invoke("loadlevel", kPlayDelay);
}

void Menu_Vorel::loadlevel() {
    // The target is relative: this menu must sit directly before the selection scene in the build
    // order.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void Menu_Vorel::Continue() {
    Click();
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void Menu_Vorel::FeedBack() {
    Click();
    Application::OpenURL(BuildSettings::GetString("urls/privacyPolicy"));
}

void Menu_Vorel::Exit() {
    Click();
    SetShown(dialogexit, true);
    SetShown(mainmenu, false);
}

void Menu_Vorel::ButtonYes() {
    Click();
    Application::Quit();
}

void Menu_Vorel::ButtonNo() {
    Click();
    SetShown(dialogexit, false);
    SetShown(mainmenu, true);
}

void Menu_Vorel::moreapps() {
    Click();
    Application::OpenURL(BuildSettings::GetString("urls/moreGames"));
}

void Menu_Vorel::rateus() {
    Click();
    Application::OpenURL(BuildSettings::GetString("urls/storePage"));
}

} // namespace gw
