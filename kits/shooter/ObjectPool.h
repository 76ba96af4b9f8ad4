#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

// Keeps inactive objects for reuse under registry indices: each index has the place of a scene
// template in `templates` (an unset place has no template). Taking an object wakes one waiting
// under the index, or copies the template when none waits; returning one puts it to sleep under
// the index it is given, whether or not the index has a template.
class ObjectPool : public Component {
  public:
    std::vector<Ref<GameObject>> templates;
    // Copies made of every template when the pool wakes.
    int preload = 0;

    static ObjectPool* Current() { return instance_.get(); }

    void Awake() override;

    // The object, placed and active; null when nothing waits and the index has no template.
    GameObject* Spawn(int index, Vector3 position, Quaternion rotation);
    // Deactivates the object and keeps it for index `index`; an index outside the registry leaves
    // the object asleep but unkept.
    void Return(GameObject* object, int index);
    // Copies waiting under `index`.
    int waiting(int index) const;

  private:
    GameObject* MakeCopy(int index);
    bool ValidIndex(int index) const;

    std::vector<std::vector<Ref<GameObject>>> free_;
    static inline Ref<ObjectPool> instance_;
};

} // namespace gw
