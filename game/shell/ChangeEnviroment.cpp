/*
 * Reads the saved backdrop choice at start, forces it into range and switches to the matching
 * scene.
 */
#include "game/shell/ChangeEnviroment.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/SavedKeys.h"
#include "kits/backdrop/SpaceSceneSwitcher.h"

namespace gw {

GW_COMPONENT(ChangeEnviroment) {}

void ChangeEnviroment::Start() {
    // The corrected value is saved too: a stored -2 becomes 0, and 7 becomes 3, which selects
    // SpaceScene4.
    if (SavedKeys::Enviroment.Get() < 0) SavedKeys::Enviroment.Set(0);
    if (SavedKeys::Enviroment.Get() > kLastBackdrop) SavedKeys::Enviroment.Set(kLastBackdrop);
    const int choice = SavedKeys::Enviroment.Get();
    if (auto* switcher = GetComponent<SpaceSceneSwitcher>()) switcher->firstScene = choice;
    SpaceSceneSwitcher::SwitchScene(SceneFor(choice));
}

} // namespace gw
