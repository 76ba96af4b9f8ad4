#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace gw {

// Types the first of its texts into `missionbottom` when the scene starts.
class missions : public Component {
  public:
    int level = 0;
    Ref<Text> missionbottom;
    std::vector<std::string> bottomstatements;
    AudioClip typingsound;

    void Start() override;
};

} // namespace gw
