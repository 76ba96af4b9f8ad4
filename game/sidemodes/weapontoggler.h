#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// The weapon chooser's icons: 3 of them, the arrow buttons stepping round them.
class weapontoggler : public Component {
  public:
    std::vector<Ref<GameObject>> icons;
    int i = 0;

    static constexpr int kIcons = 3;

    void Start() override;
    void arrowforward();
    void arrowbackward();
};

} // namespace gw
