#include "engine/render/CameraPicker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gw {

Camera* CameraPicker::Pick(const World& world) {
    std::vector<Camera*> active;
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) active.push_back(c);
    std::erase_if(order_, [&](const Ref<Camera>& c) {
        return !c || std::find(active.begin(), active.end(), c.get()) == active.end();
    });
    // FindObjectsOfType walks in load order, so newcomers of one frame are appended in it.
    for (Camera* c : active)
        if (std::none_of(order_.begin(), order_.end(), [c](const Ref<Camera>& r) { return r.get() == c; }))
            order_.emplace_back(c);
    return order_.empty() ? nullptr : order_.back().get();
}

} // namespace gw
