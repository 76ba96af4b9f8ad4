#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// The bullet the kill camera follows, with the small light that glows on it in flight.
class BulletModel : public Component {
  public:
    Ref<GameObject> lightObject;
};

} // namespace gw
