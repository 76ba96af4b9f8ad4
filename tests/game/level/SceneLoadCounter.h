#pragma once
#include "engine/core/Component.h"

namespace gw::test {

// Counts how often the scene it sits in has been created.
class SceneLoadCounter : public Component {
  public:
    static inline int loads = 0;
    void Awake() override { ++loads; }
};

} // namespace gw::test
