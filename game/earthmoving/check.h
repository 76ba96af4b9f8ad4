#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gw {

// Puts its object on the line between two markers, for binding to a pair of controls. Once `up`
// has been used it keeps re-placing the object every frame (`manage`), always measured from
// `startpos`, so the object rests a small fixed step along the line rather than travelling.
class check : public Component {
  public:
    Ref<Transform> startpos;
    Ref<Transform> endpos;
    bool manage = false;

    void Update() override;
    void up();
    void down();
};

} // namespace gw
