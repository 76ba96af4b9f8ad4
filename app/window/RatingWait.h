#pragma once
#include <string_view>

#include "engine/core/Object.h"

namespace gw {

class GameObject;
class World;

// The rating prompt sits on the success panel; a new player's first success panel is theirs
// alone. While the player has not yet left a success panel, the prompt on it is put away (and
// put back as the player leaves), so it first asks on a later success. Remembered in a saved key.
class RatingWait {
  public:
    static constexpr std::string_view kWaitedKey =
        "gw.window.rating.waited"; // 1 once a success panel was left
    static constexpr const char* kPanel = "MissionCanvas/VictoryPanel";
    static constexpr const char* kPrompt = "MissionCanvas/VictoryPanel/RatePrompt";

    void Update(World& world);

  private:
    Ref<GameObject> hidden_; // the prompt put away, to be put back
};

} // namespace gw
