#pragma once
#include <string>

#include "engine/core/Component.h"

namespace gw {

// Names this build's folder of consent pictures; the consent screen reads it back from the saved keys.
class GameId : public Component {
  public:
    std::string gameid;
    void Awake() override;
};

} // namespace gw
