#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// Shows or hides a scene reference. Scene data may leave a reference unset; that is never worth a
// crash, so an unset one is skipped.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// Shows or hides the child at `index` of an object, when the object has that many children.
inline void SetChildShown(GameObject* object, int index, bool shown) {
    if (!object || index < 0 || index >= object->transform()->childCount()) return;
    object->transform()->GetChild(index)->gameObject()->SetActive(shown);
}

} // namespace gw
