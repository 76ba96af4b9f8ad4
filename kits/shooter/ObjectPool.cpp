/*
 * Lends out scene objects by index and takes them back for reuse. Awake has to run first, because
 * it creates the per-index lists that Spawn and Return check their index against. Spawn takes an
 * object off its list and Return puts it back, so the pool holds no record of objects in use.
 */
#include "kits/shooter/ObjectPool.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(ObjectPool) {
    t.field("templates", &ObjectPool::templates).field("preload", &ObjectPool::preload);
}

// Asks for a set template as well as an index in range. Spawn checks it only when a copy must be
// made, so returned objects can still be reused under an index without a template.
bool ObjectPool::ValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(templates.size()) && templates[static_cast<size_t>(index)];
}

void ObjectPool::Awake() {
    instance_ = this;
    free_.assign(templates.size(), {});
    for (int index = 0; index < static_cast<int>(templates.size()); ++index)
        for (int n = 0; ValidIndex(index) && n < preload; ++n)
            free_[static_cast<size_t>(index)].push_back(MakeCopy(index));
}

GameObject* ObjectPool::MakeCopy(int index) {
    GameObject* copy = World::Current().Instantiate(*templates[static_cast<size_t>(index)]);
    copy->SetActive(false);
    return copy;
}

GameObject* ObjectPool::Spawn(int index, Vector3 position, Quaternion rotation) {
    if (index < 0 || index >= static_cast<int>(free_.size())) return nullptr;
    auto& waitingCopies = free_[static_cast<size_t>(index)];
    // Entries that have become null are dropped first, so that back() below yields an object.
    std::erase_if(waitingCopies, [](const Ref<GameObject>& o) { return !o; });
    GameObject* object = nullptr;
    if (waitingCopies.empty()) {
        if (!ValidIndex(index)) return nullptr;
        object = MakeCopy(index);
    } else {
        object = waitingCopies.back().get();
        waitingCopies.pop_back();
    }
    // Placed before it is activated, so whatever runs on activation already sees the new position.
    object->transform()->SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    return object;
}

void ObjectPool::Return(GameObject* object, int index) {
    if (!object) return;
    object->SetActive(false);
    if (index < 0 || index >= static_cast<int>(free_.size())) return;
    auto& waitingCopies = free_[static_cast<size_t>(index)];
    // Listing an object twice under one index would let Spawn hand it to two users at once.
    const bool kept = std::any_of(waitingCopies.begin(), waitingCopies.end(),
                                  [&](const Ref<GameObject>& o) { return o.get() == object; });
    if (!kept) waitingCopies.push_back(object);
}

int ObjectPool::waiting(int index) const {
    if (index < 0 || index >= static_cast<int>(free_.size())) return 0;
    const auto& copies = free_[static_cast<size_t>(index)];
    return static_cast<int>(
        std::count_if(copies.begin(), copies.end(), [](const Ref<GameObject>& o) { return bool(o); }));
}

} // namespace gw
