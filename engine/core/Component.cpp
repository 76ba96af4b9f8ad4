/*
 * Connects a component to its object and to the world that runs it. Enabled changes go to the
 * world its object belongs to, while timers and coroutines go to the current world and are dropped
 * quietly when there is none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name) : "Component";
}

void Component::set_enabled(bool value) {
    // Setting the same value again must not notify the world, which is told only of real changes.
    if (enabled_ == value) return;
    enabled_ = value;
    if (gameObject_ && gameObject_->world_) gameObject_->world_->OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && alive();
}

void Component::Invoke(std::string_view operation, float delay) {
    // A repeat rate of 0 is how a single call is expressed.
    InvokeRepeating(operation, delay, 0.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float repeatRate) {
    if (World* w = World::CurrentOrNull()) w->AddTimer(*this, std::string(operation), delay, repeatRate);
}

void Component::CancelInvoke() {
    if (World* w = World::CurrentOrNull()) w->CancelTimers(*this);
}

void Component::StartCoroutine(Coroutine routine) {
    // The engine refuses routines on inactive objects; so do we, or they would never be stopped.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    // The world takes over the routine. Without a world it is destroyed on return, and its body
    // never runs because coroutines start suspended.
    if (World* w = World::CurrentOrNull()) w->AddCoroutine(*this, std::move(routine));
}

void Component::StopAllCoroutines() {
    if (World* w = World::CurrentOrNull()) w->StopCoroutines(*this);
}

} // namespace gw
