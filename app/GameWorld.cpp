/*
 * Lets the world's frame trigger pending scene changes; Quit broadcasts first, while the saved
 * keys are still open.
 */
#include "app/GameWorld.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"

namespace gw {

GameWorld::GameWorld() {
    world_.onSceneChange = [this] { SceneManager::ProcessPending(world_); };
}

GameWorld::~GameWorld() {
    world_.onSceneChange = nullptr;
}

void GameWorld::Quit() {
    world_.BroadcastApplicationQuit();
    PlayerPrefs::Close();
}

} // namespace gw
