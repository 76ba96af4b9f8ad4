#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

// Holds a character's limbs in their animated pose: while it runs it puts every limb below its
// object back into the pose it had when the character woke, after physics has had its say. A
// ragdoll switches it off so the limbs fall freely.
class CharacterAnimator : public Component {
  public:
    void Awake() override;
    void LateUpdate() override;

  private:
    struct Pose {
        Ref<Transform> limb;
        Vector3 position;
        Quaternion rotation;
    };
    void Capture(Transform* parent);

    std::vector<Pose> poses_;
};

} // namespace gw
