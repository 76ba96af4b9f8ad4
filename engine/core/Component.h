#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace gw {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

// Which lifecycle hooks a component type overrides, so the frame loop only visits components
// that have work to do.
enum Hook : std::uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
};

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnApplicationQuit() {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const TypeInfo& type() const { return *type_; }
    std::string_view typeName() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    // Calls the registered operation `operation` of this component after `delay` seconds of game
    // time. Keeps running when the object is deactivated; only destruction ends it.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float repeatRate);
    void CancelInvoke();

    // Runs the routine at once up to its first wait. It stops when the object is deactivated or
    // destroyed, or with StopAllCoroutines.
    void StartCoroutine(Coroutine routine);
    void StopAllCoroutines();

  private:
    friend class GameObject;
    friend class World;
    friend struct ComponentAccess;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // OnEnable delivered and not yet matched by OnDisable
    bool destroyRequested_ = false;
    int listSlot_[4] = {-1, -1, -1, -1};
    int routineCount_ = 0;
};

// Computes the hook mask of T at compile time: a hook counts when T (or a base between T and
// Component) declares it.
template <class T> constexpr std::uint32_t HooksOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) mask |= kHookOnGUI;
    return mask;
}

} // namespace gw
