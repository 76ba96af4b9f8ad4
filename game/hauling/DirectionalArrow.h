#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gw {

// A guide arrow that turns, about the vertical only, toward the shared target point.
class DirectionalArrow : public Component {
  public:
    static inline Ref<Transform> target;
    static inline Ref<DirectionalArrow> instance;

    void Start() override;
    void Update() override;

    // Points every arrow at `_target` and shows this one.
    void UpdateTarget(Transform* _target);
};

} // namespace gw
