#pragma once
#include "engine/core/Component.h"

namespace gw {

// The combat score keeper: score and kills for the heads-up display, and the player's death
// handed on to it.
class GameManager : public Component {
  public:
    int Score = 0;
    int Killed = 0;

    void Start() override;
    void AddScore(int score);
    void GameOver();
};

} // namespace gw
