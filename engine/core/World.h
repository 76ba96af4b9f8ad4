#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

// Owns every object of the running game and plays one frame at a time in the engine's order:
// scene change, input, activation of new objects, Start, fixed steps (FixedUpdate, physics,
// contact callbacks), Update, Invoke timers, coroutines, the main-thread queue, LateUpdate,
// render and OnGUI, end-of-frame destruction.
class World {
  public:
    World();
    // A world beside the current one that never becomes current itself (a screen's backdrop,
    // drawn but never played): the running game's world stays World::Current().
    struct Aside {};
    explicit World(Aside);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in. Exactly one exists at a time (tests make their own).
    static World& Current();
    static World* CurrentOrNull();

    // Advances the clocks by one frame of `unscaledDelta` seconds and runs it.
    void Frame(double unscaledDelta);

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // Activates objects created since the last activation point (Awake, OnEnable); the scene
    // loader calls it once the whole scene exists.
    void ActivatePending();
    // Destroys every object that is not marked to survive scene loads, right away.
    void DestroySceneObjects();
    void DestroyAll();
    // Destroys at once, outside the frame's order (discarding a half-read scene, tests).
    void DestroyImmediate(GameObject* object);
    // Sends OnApplicationQuit to every component of every object.
    void BroadcastApplicationQuit();

    // Objects in creation order, including inactive ones.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> Roots() const;
    // A '/'-separated path of names from a root.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Work the engine's other services plug into the frame.
    std::function<void()> onInput;            // script commands, window events
    std::function<void(float)> onPhysicsStep; // one fixed step of the physics world
    std::function<void()> onRender;           // draws the frame
    std::function<void()> onSceneChange;      // pending scene loads take effect here

    // Timers and routines (used through Component's Invoke / StartCoroutine).
    void AddTimer(Component& owner, std::string operation, float delay, float repeatRate);
    void CancelTimers(const Component& owner);
    void AddCoroutine(Component& owner, Coroutine routine);
    void StopCoroutines(const Component& owner);

    // Lifecycle plumbing called by GameObject and Component.
    void OnComponentActivated(Component& c);
    void OnComponentDeactivated(Component& c);
    void OnComponentEnabledChanged(Component& c);

    std::uint64_t frameIndex() const { return frameIndex_; }

  private:
    struct Timer {
        Ref<Component> owner;
        std::string operation;
        double due;
        float repeatRate;
        std::uint64_t order;
    };
    struct Routine {
        Ref<Component> owner;
        std::unique_ptr<Coroutine> coroutine;
        bool stopped = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    enum ListKind { kFixed, kUpdate, kLate, kGui, kListCount };

    GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    GameObject* CloneTree(const GameObject& original, Transform* parent, ObjectMap& map);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void RunList(ListKind kind, void (Component::*hook)());
    void RunStarts();
    void RunFixedSteps();
    void RunTimers();
    void RunCoroutines();
    void FinishFrame();
    void DestroyNow(GameObject* object);
    void MarkForDestroy(GameObject* object);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingActivation_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;
    std::vector<Component*> lists_[kListCount];
    bool listsDirty_ = false;
    std::vector<Timer> timers_;
    std::vector<Routine> routines_;
    double fixedAccumulator_ = 0.0;
    std::uint64_t serial_ = 0;
    std::uint64_t timerOrder_ = 0;
    std::uint64_t frameIndex_ = 0;
    bool firstFrame_ = true;
    World* previous_ = nullptr;
};

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

} // namespace gw
