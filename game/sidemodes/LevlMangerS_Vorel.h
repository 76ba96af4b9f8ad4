#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gw {

class GameManager;

// Opens a combat mission: shows its level, counts the enemies the objectives expect and writes
// the kill target.
class LevlMangerS_Vorel : public Component {
  public:
    std::vector<Ref<GameObject>> ActiveLevels;
    Ref<Text> textScore;
    Ref<Text> texttarget;
    AudioClip clip;
    std::vector<Ref<GameObject>> playerPosition;
    int remainder = 0;
    int totalenemies = 0;

    static inline Ref<LevlMangerS_Vorel> Inatance;

    void Start() override;
    void playSound();

  private:
    Ref<GameManager> game;
    bool change = false;
    bool totalcheck = false;
    Ref<GameObject> cam;
};

} // namespace gw
