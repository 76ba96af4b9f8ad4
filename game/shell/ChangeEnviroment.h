#pragma once
#include <string>

#include "engine/core/Component.h"

namespace gw {

// Puts up the space backdrop the player chose (saved under "Enviroment", kept within 0..3)
// through the space-backdrop switcher on the same object.
class ChangeEnviroment : public Component {
  public:
    static constexpr int kLastBackdrop = 3;

    void Start() override;

    // The backdrop scene for a stored choice 0..3.
    static std::string SceneFor(int choice) { return "SpaceScene" + std::to_string(choice + 1); }
};

} // namespace gw
