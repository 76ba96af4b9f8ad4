/*
 * Passes `sceneName` to the scene manager unchanged, so it must name a scene the game can load.
 */
#include "game/sidemodes/SideModeEntrance.h"

#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(SideModeEntrance) {
    t.field("sceneName", &SideModeEntrance::sceneName).op("Enter", &SideModeEntrance::Enter);
}

void SideModeEntrance::Enter() {
    SceneManager::LoadScene(sceneName);
}

} // namespace gw
