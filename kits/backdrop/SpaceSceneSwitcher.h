#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace gw {

// The space-backdrop kit's switcher: a backdrop is a scene of the build whose objects are laid
// in behind the running scene (added to it, not replacing it). Switching brings in the named
// backdrop and takes away the one shown before; the running scene's own change takes both away.
class SpaceSceneSwitcher : public Component {
  public:
    std::vector<std::string> sceneNames;
    // Which of `sceneNames` the switcher shows first.
    int firstScene = 0;

    void Start() override;

    // Shows the backdrop scene of that name (nothing changes when it is already shown). False,
    // with the reason logged, when the build has no such scene or its data is bad.
    static bool SwitchScene(std::string_view name);
    // The backdrop on show, or empty.
    static std::string Current();
};

} // namespace gw
