#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// Sets a copy of an environment (a scenery template) down where this object stands.
class Start1 : public Component {
  public:
    Ref<GameObject> Envirement;

    void Awake() override;
};

} // namespace gw
