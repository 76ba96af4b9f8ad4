/*
 * Declares the scene object, which owns its components and offers typed lookups over them. Its
 * transform is itself a component, made with the object, and its parent and child links carry the
 * searches up and down the hierarchy. The templates match by dynamic_cast, so asking for a base
 * class also finds components derived from it.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeLookup.h"

namespace gw {

class Component;
class Transform;
class World;
struct TypeInfo;

class GameObject : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    // Cached by RefreshActiveInHierarchy rather than computed here; activeSelf is only this
    // object's own flag.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    // Turns true as soon as destruction is requested, which may be before alive() turns false.
    bool destroyed() const { return destroyRequested_ || !alive(); }
    // Order of creation within the world; "first in load order" searches go by it.
    std::uint64_t serial() const { return serial_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type, std::uint32_t hooks);
    void RefreshActiveInHierarchy();

    World* world_ = nullptr;
    // Borrowed: the transform is owned by components_.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, because an object outside a world never
    // counts as active.
    bool activeInHierarchy_ = false;
    bool dontDestroyOnLoad_ = false;
    bool destroyRequested_ = false;
    bool inWorld_ = false;
    std::uint64_t serial_ = 0;
};

// Defined here because it needs the complete GameObject. A component not yet attached to an object
// finds nothing.
template <class T> T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T> T* GameObject::AddComponent() {
    // The static_cast is sound because Attach returns the very object made here.
    return static_cast<T*>(Attach(std::make_unique<T>(), TypeRegistry::Get<T>(), HooksOf<T>()));
}

template <class T> T* GameObject::GetComponent() const {
    // Goes in order of attachment, so the first of several matching components wins.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    return nullptr;
}

// Depth first, the object itself before its children. With children A and B, a match on a child of
// A is returned before one on B. An inactive object ends the search of its whole branch unless
// includeInactive is set.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* found = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i) {
        auto more = transform_->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    // Starts at the object itself, and inactive ancestors count too.
    for (Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace gw
