/*
 * Builds an object around its transform and keeps its cached active state in step with the
 * hierarchy. A change to the object's own flag goes through RefreshActiveInHierarchy, which
 * reports the live components to the world and then moves on to the children. Attach uses the same
 * world callback, so a component added to an active object is activated at once, while one added
 * earlier waits for the object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(Transform) {}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->type_ = &TypeRegistry::Get<Transform>();
    t->awoken_ = true;
    t->started_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Slots are emptied front to back while the vector keeps its size, so a component destructor
    // calling GetComponent meets null entries, which that lookup skips.
    for (auto& c : components_)
        c.reset();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // The parent's cached value is enough because parents are refreshed before their children. An
    // object with its own flag on, under an inactive parent, stays inactive.
    const bool now = activeSelf_ && inWorld_ && !destroyRequested_ &&
                     (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Components may add or remove components while being told; walk by index over a stable count.
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.alive() || c.destroyRequested_) continue;
        if (now)
            world_->OnComponentActivated(c);
        else
            world_->OnComponentDeactivated(c);
        if (activeInHierarchy_ != now)
            return; // a callback flipped the object again; that call finished the job
    }
    // A copy, so callbacks that change the child list do not disturb this loop.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children)
        child->gameObject()->RefreshActiveInHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type,
                              std::uint32_t hooks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->type_ = &type;
    c->hooks_ = hooks;
    components_.push_back(std::move(component));
    if (activeInHierarchy_ && world_) world_->OnComponentActivated(*c);
    return c;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    // A type without a factory cannot be created from its TypeInfo.
    if (!type.create) return nullptr;
    return Attach(type.create(), type, type.hooks);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    return type ? FindComponentOfType(this, *type) : nullptr;
}

} // namespace gw
