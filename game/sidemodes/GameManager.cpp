/*
 * Keeps the running totals, of which `GameUI` reads `Killed` as it draws, and ends play by
 * changing that display's `Mode`.
 */
#include "game/sidemodes/GameManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/sidemodes/GameUI.h"

namespace gw {

GW_COMPONENT(GameManager) {
    t.field("Score", &GameManager::Score)
        .field("Killed", &GameManager::Killed)
        .op("AddScore", &GameManager::AddScore)
        .op("GameOver", &GameManager::GameOver);
}

void GameManager::Start() {
    Score = 0;
    Killed = 0;
}

// Each call counts as one kill whatever the points, so a score of 0 still raises `Killed`.
void GameManager::AddScore(int score) {
    Score += score;
    Killed += 1;
}

void GameManager::GameOver() {
    if (auto* hud = World::Current().FindObjectOfType<GameUI>()) hud->Mode = GameUI::kGameOver;
}

} // namespace gw
