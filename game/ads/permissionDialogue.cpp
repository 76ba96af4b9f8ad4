/*
 * Runs the consent dialog and remembers its outcome in two saved integers, the answer and the
 * "asked" marker. Awake skips the dialog when the marker is 1. Otherwise consent stores the choice
 * and swaps the buttons for the close button, and loadLevel is the separate step that moves on.
 */
#include "game/ads/permissionDialogue.h"

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace gw {

GW_COMPONENT(permissionDialogue) {
    t.field("privacyURL", &permissionDialogue::privacyURL)
        .field("sceneName", &permissionDialogue::sceneName)
        .field("playerprefs", &permissionDialogue::playerprefs)
        .field("alreadyAsked", &permissionDialogue::alreadyAsked)
        .field("privacyText", &permissionDialogue::privacyText)
        .field("consentMessageAccepted", &permissionDialogue::consentMessageAccepted)
        .field("consentMessageDisagreed", &permissionDialogue::consentMessageDisagreed)
        .field("closeButton", &permissionDialogue::closeButton)
        .field("consentButtonsPanel", &permissionDialogue::consentButtonsPanel)
        .op("consent", &permissionDialogue::consent)
        .op("openUrl", &permissionDialogue::openUrl)
        .op("loadLevel", &permissionDialogue::loadLevel)
        .op("cancel", &permissionDialogue::cancel);
}

// The link and both key names get their defaults here, and as registered fields they can be set
// per scene.
permissionDialogue::permissionDialogue()
    : privacyURL(BuildSettings::GetString("urls/privacyPolicy")), playerprefs(SavedKeys::result_gdpr.name),
      alreadyAsked(SavedKeys::firstTime.name) {}

void permissionDialogue::Awake() {
    // The marker is tested and not the answer, so a player who refused (answer 0, marker 1) is not
    // asked again.
    if (IntKey{alreadyAsked}.Get() == 1) SceneManager::LoadScene(sceneName);
}

void permissionDialogue::consent(bool val) {
    IntKey{playerprefs}.Set(val ? 1 : 0);
    if (privacyText) privacyText->text = val ? consentMessageAccepted : consentMessageDisagreed;
    if (closeButton) closeButton->SetActive(true);
    if (consentButtonsPanel) consentButtonsPanel->SetActive(false);
    // The marker is set after the answer, and a single Save then covers both.
    IntKey{alreadyAsked}.Set(1);
    PlayerPrefs::Save();
}

void permissionDialogue::openUrl() {
    Application::OpenURL(privacyURL);
}
void permissionDialogue::loadLevel() {
    SceneManager::LoadScene(sceneName);
}
// Nothing is stored on this path, so the dialog appears again at the next launch.
void permissionDialogue::cancel() {
    Application::Quit();
}

} // namespace gw
