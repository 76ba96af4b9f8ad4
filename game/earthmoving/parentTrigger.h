#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// The snow load the wheel loader carries in its bucket. Backing up drops it where it is (the
// ground snow `backmesh` shows instead); the bucket's trigger picks it up again at the snow box.
class parentTrigger : public Component {
  public:
    Ref<GameObject> WheelLoader;
    Ref<GameObject> backmesh;
    int speed = 0;
    int direction = 0;
    bool controable = false;
    bool nullparent = false;

    void Start() override;
    void FixedUpdate() override;
};

} // namespace gw
