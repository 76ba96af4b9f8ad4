/*
 * Runs the component lifecycle: it owns the game objects, advances the clock and calls component
 * hooks in a fixed order per Frame. New objects wait in pendingActivation_ until ActivatePending
 * wakes them, newly enabled components wait for RunStarts, and per-hook lists drive the update
 * passes. Destroy queues its target, FinishFrame runs the teardown hooks, and Compact frees dead
 * objects and closes gaps in the lists. Timers and coroutines hold their owners through references
 * that read as null once the owner is gone. A default-constructed world becomes the current one
 * and remembers the world it replaced.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TypeRegistry.h"

namespace gw {
namespace {
World* g_current = nullptr;
}

// The initialiser saves the old current world before the body replaces it, which lets worlds nest.
World::World() : previous_(g_current) {
    g_current = this;
}

// Builds a world without making it current; g_current is left untouched.
World::World(Aside) {}

World::~World() {
    // Teardown comes first, so OnDestroy hooks still run before the previous world is put back.
    DestroyAll();
    // A world that is not current, such as one built aside, must not change which world is.
    if (g_current == this) g_current = previous_;
}

// Requires a current world, as the pointer is not checked. Use CurrentOrNull where there may be
// none.
World& World::Current() {
    return *g_current;
}
World* World::CurrentOrNull() {
    return g_current;
}

// --- frame ------------------------------------------------------------------------------------

void World::Frame(double unscaledDelta) {
    // The first frame leaves the clocks and the frame count at their starting values, although the
    // delta fields below are still set from its argument.
    if (!firstFrame_) {
        Time::unscaledTimeAsDouble += unscaledDelta;
        ++Time::frameCount;
    }
    // The clamp applies to game time alone. With a delta of 1.0, a maximum of 0.3 and a time scale
    // of 0.5, game time advances by 0.15 while unscaled time advances by the full 1.0.
    const double clamped = std::min(unscaledDelta, static_cast<double>(Time::maximumDeltaTime));
    const double scaled = clamped * Time::timeScale;
    if (!firstFrame_) Time::timeAsDouble += scaled;
    firstFrame_ = false;
    Time::unscaledDeltaTime = static_cast<float>(unscaledDelta);
    Time::deltaTime = static_cast<float>(scaled);
    // The totals are summed in double and narrowed afterwards, so float rounding does not build up
    // from frame to frame.
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::time = static_cast<float>(Time::timeAsDouble);

    // Scene changes and input come before ActivatePending, so objects they create are woken in
    // this same frame.
    if (onSceneChange) onSceneChange();
    Input::NewFrame();
    if (onInput) onInput();
    ActivatePending();
    RunStarts();
    fixedAccumulator_ += scaled;
    RunFixedSteps();
    RunList(kUpdate, &Component::Update);
    RunTimers();
    RunCoroutines();
    MainThreadQueue::Drain();
    RunList(kLate, &Component::LateUpdate);
    if (onRender) onRender();
    RunList(kGui, &Component::OnGUI);
    FinishFrame();
    ++frameIndex_;
}

void World::RunFixedSteps() {
    const double step = Time::fixedDeltaTime;
    // A step of zero or less would never drain the accumulator, and the loop below would not end.
    if (step <= 0.0) return;
    // Runs as many whole steps as have built up and carries the rest over: with a step of 0.02 and
    // 0.05 accumulated, two steps run and 0.01 remains. The epsilon lets a sum that rounding left
    // just short of a step still count.
    while (fixedAccumulator_ + kTimeEpsilon >= step) {
        fixedAccumulator_ -= step;
        Time::inFixedTimeStep = true;
        // During a step deltaTime reads as the fixed step; the frame's own value is put back for
        // Update and what follows.
        const float savedDelta = Time::deltaTime;
        Time::deltaTime = Time::fixedDeltaTime;
        RunList(kFixed, &Component::FixedUpdate);
        if (onPhysicsStep) onPhysicsStep(Time::fixedDeltaTime);
        Time::deltaTime = savedDelta;
        Time::inFixedTimeStep = false;
    }
}

// The list is walked by index because a hook may append to it. RemoveFromLists blanks a slot
// instead of erasing it, so a removal does not shift the entries still to be visited.
void World::RunList(ListKind kind, void (Component::*hook)()) {
    // Components added during the pass first run in the next pass.
    auto& list = lists_[kind];
    // Components enabled after this frame's Start pass wait for their Start, next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->started_) (c->*hook)();
    }
}

void World::RunStarts() {
    std::vector<Ref<Component>> due;
    // Swapping the queue out means components enabled by a Start hook queue up for the next pass.
    due.swap(pendingStart_);
    for (auto& ref : due) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared before the checks below, so a component skipped as inactive can be queued again
        // by OnComponentActivated.
        c->startQueued_ = false;
        if (c->started_) continue;
        if (!c->isActiveAndEnabled()) continue; // started when it is next enabled
        // Set before the call, so Start is not run a second time if the hook disables and
        // re-enables its component.
        c->started_ = true;
        c->Start();
    }
}

void World::RunTimers() {
    if (timers_.empty()) return;
    std::vector<Timer> due;
    std::vector<Timer> waiting;
    // Due timers are moved out before any is called, since an operation may add timers and that
    // would disturb the vector being walked.
    for (auto& t : timers_)
        (Time::timeAsDouble + kTimeEpsilon >= t.due ? due : waiting).push_back(std::move(t));
    timers_ = std::move(waiting);
    // Timers run by due time, and those due at the same moment run in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& t : due) {
        Component* c = t.owner.get();
        if (!c) continue;
        const OperationInfo* op = c->type().FindOperation(t.operation);
        std::string error;
        if (!op)
            Debug::Log("Trying to Invoke method: " + std::string(c->typeName()) + "." + t.operation +
                       " couldn't be called.");
        else
            op->call(*c, {}, error);
        // The owner is checked again because the operation may have destroyed it.
        if (t.repeatRate > 0.0f && t.owner) {
            // The next time counts from the due time, not from now, and a timer fires at most once
            // per pass. One due at 1.0 with a rate of 0.5, first reached at 2.2, fires now and
            // then in the next two frames for 1.5 and 2.0.
            t.due += t.repeatRate;
            t.order = timerOrder_++;
            timers_.push_back(std::move(t));
        }
    }
}

void World::RunCoroutines() {
    // Routines started during this pass are not stepped again here, as AddCoroutine has already
    // run their first step.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        Component* owner = routines_[i].owner.get();
        // Deactivating the object ends its routines for good; they do not resume when it becomes
        // active again.
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            routines_[i].stopped = true;
            continue;
        }
        // The routine may start others (growing the vector), so keep the coroutine by pointer.
        Coroutine* co = routines_[i].coroutine.get();
        if (co->Step()) routines_[i].stopped = true;
    }
    // Stopped entries are removed only after stepping, keeping the others in order. The owner's
    // count drops here, so it includes routines that are stopped but not yet removed.
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].stopped) {
            if (Component* owner = routines_[i].owner.get()) --owner->routineCount_;
            continue;
        }
        if (kept != i) routines_[kept] = std::move(routines_[i]);
        ++kept;
    }
    routines_.resize(kept);
}

// Carries out the destruction queued during the frame: expired delays first, then single
// components, then whole objects, and finally the freeing of memory.
void World::FinishFrame() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (!it->object) {
            it = delayedDestroy_.erase(it);
        } else if (Time::timeAsDouble + kTimeEpsilon >= it->due) {
            // This joins pendingDestroy_, which is handled further down, so the object goes in
            // this same call.
            MarkForDestroy(it->object.get());
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<Component*> components;
    // The queues are swapped out before use, so anything destroyed by a teardown hook is queued
    // for the next FinishFrame.
    components.swap(pendingComponentDestroy_);
    for (Component* c : components) {
        if (!c->alive()) continue;
        GameObject* owner = c->gameObject();
        if (c->enabledCalled_) OnComponentDeactivated(*c);
        if (c->awoken_) c->OnDestroy();
        // Must come before the erase below, which frees the component; the hook lists hold raw
        // pointers to it.
        RemoveFromLists(*c);
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
    std::vector<GameObject*> objects;
    objects.swap(pendingDestroy_);
    // Roots go first and take their children with them. The second loop then handles queued
    // objects that are still alive under a surviving parent.
    for (GameObject* o : objects)
        if (o->alive() && !o->transform()->parent()) DestroyNow(o);
    for (GameObject* o : objects)
        if (o->alive()) DestroyNow(o);
    Compact();
}

// --- creation and destruction -------------------------------------------------------------------

GameObject* World::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* o = object.get();
    o->world_ = this;
    o->serial_ = ++serial_;
    if (parent) o->transform()->SetParent(parent, false);
    objects_.push_back(std::move(object));
    pendingActivation_.push_back(o);
    return o;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

// Copies one object and its children, recording each original and its copy in map. References in
// the copies still point at the originals until Instantiate remaps them.
GameObject* World::CloneTree(const GameObject& original, Transform* parent, ObjectMap& map) {
    auto copy = std::make_unique<GameObject>(original.name);
    GameObject* o = copy.get();
    o->tag = original.tag;
    o->layer = original.layer;
    o->activeSelf_ = original.activeSelf_;
    const Transform& from = *original.transform();
    o->transform()->localPosition_ = from.localPosition_;
    o->transform()->localRotation_ = from.localRotation_;
    o->transform()->localScale_ = from.localScale_;
    o->transform()->Touch();
    // Index 0 is the transform, which the new object already has; its local values were copied
    // above.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component& c = *original.components_[i];
        if (!c.type().clone) continue;
        auto clone = c.type().clone(c);
        clone->enabled_ = c.enabled_;
        clone->gameObject_ = o;
        clone->type_ = c.type_;
        clone->hooks_ = c.hooks_;
        o->components_.push_back(std::move(clone));
    }
    map[&original] = o;
    Adopt(std::move(copy), parent);
    // Children already destroyed are not copied.
    for (Transform* child : from.children_)
        if (!child->gameObject()->destroyed()) CloneTree(*child->gameObject(), o->transform(), map);
    return o;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    ObjectMap map;
    GameObject* root = CloneTree(original, parent, map);
    // Remapping waits until the whole tree is copied, because a field may refer to an object that
    // is cloned later than its own.
    for (auto& [from, to] : map)
        for (auto& c : to->components_)
            for (const FieldInfo& f : c->type().fields)
                if (f.remap) f.remap(*c, map);
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    GameObject* o = Instantiate(original, parent);
    // The pose is applied after parenting and replaces the one copied from the original.
    o->transform()->SetPositionAndRotation(position, rotation);
    return o;
}

// The flag keeps an object from entering the queue twice, however often it is destroyed in a
// frame.
void World::MarkForDestroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    pendingDestroy_.push_back(object);
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f)
        delayedDestroy_.push_back({object, Time::timeAsDouble + delay});
    else
        MarkForDestroy(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    if (dynamic_cast<Transform*>(component)) return; // a transform goes only with its object
    component->destroyRequested_ = true;
    pendingComponentDestroy_.push_back(component);
}

// Tears down an object and its subtree and marks them dead, but leaves the memory to Compact.
void World::DestroyNow(GameObject* object) {
    Transform* t = object->transform();
    // Children first, so a parent's OnDestroy still sees nothing half-gone above it.
    while (!t->children_.empty())
        DestroyNow(t->children_.back()->gameObject());
    if (object->activeInHierarchy_) {
        object->destroyRequested_ = true;
        object->RefreshActiveInHierarchy();
    }
    for (auto& c : object->components_) {
        if (!c->alive()) continue;
        if (c->awoken_) c->OnDestroy(); // what never woke has nothing to tear down
        RemoveFromLists(*c);
        c->MarkDead();
    }
    t->DetachFromParent();
    object->MarkDead();
    listsDirty_ = true;
}

// Frees dead objects and squeezes the blanks out of the hook lists, keeping the order of the rest.
// A list of A, blank, B becomes A, B, and B's slot changes from 2 to 1. Dead components must be
// out of the lists by now, since the walk reads every remaining pointer; DestroyNow and
// FinishFrame see to that.
void World::Compact() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    // The pending list points into objects_, so it is cleaned before the dead are freed.
    std::erase_if(pendingActivation_, [](GameObject* o) { return !o->alive(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
    for (int k = 0; k < kListCount; ++k) {
        auto& list = lists_[k];
        size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->listSlot_[k] = static_cast<int>(kept);
            list[kept++] = c;
        }
        list.resize(kept);
    }
}

// Runs the teardown hooks and frees the object before returning, so raw pointers to it must not be
// used afterwards.
void World::DestroyImmediate(GameObject* object) {
    if (!object || !object->alive()) return;
    DestroyNow(object);
    Compact();
}

void World::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because DestroySceneObjects looks at roots only; the whole tree is
    // kept.
    if (object) object->transform()->root()->gameObject()->dontDestroyOnLoad_ = true;
}

void World::DestroySceneObjects() {
    // Roots are gathered first, as OnDestroy hooks may create objects and so reallocate objects_.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o->alive() && !o->transform()->parent() && !o->dontDestroyOnLoad_) roots.push_back(o.get());
    for (GameObject* o : roots)
        DestroyNow(o);
    std::erase_if(timers_, [](const Timer& t) { return !t.owner; });
    Compact();
}

void World::DestroyAll() {
    // With the flags cleared, DestroySceneObjects takes the kept roots as well.
    for (auto& o : objects_)
        o->dontDestroyOnLoad_ = false;
    DestroySceneObjects();
    routines_.clear();
    timers_.clear();
}

void World::ActivatePending() {
    std::vector<GameObject*> pending;
    pending.swap(pendingActivation_);
    // All objects are marked before any is refreshed, so a hook run for one object finds the rest
    // of the batch already in the world.
    for (GameObject* o : pending)
        o->inWorld_ = true;
    for (GameObject* o : pending)
        if (o->alive()) o->RefreshActiveInHierarchy();
}

void World::BroadcastApplicationQuit() {
    const size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = objects_[i].get();
        const size_t n = o->components_.size();
        for (size_t j = 0; j < n; ++j)
            if (o->components_[j]->alive()) o->components_[j]->OnApplicationQuit();
    }
}

// --- lookups ------------------------------------------------------------------------------------

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->destroyed() && !o->transform()->parent()) roots.push_back(o.get());
    return roots;
}

// Resolves a path whose first part names a root: "Ship/Deck/Gun" finds a root called Ship and asks
// its transform for "Deck/Gun". If that fails, other roots with the same name are tried. Inactive
// objects are found too, unlike in the tag searches.
GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed() || o->transform()->parent() || o->name != rootName) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy() && o->tag == tag) found.push_back(o.get());
    return found;
}

// --- lifecycle plumbing -----------------------------------------------------------------------

void World::OnComponentActivated(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated the object or destroyed the component, in which case OnEnable
        // must not follow.
        if (!c.gameObject()->activeInHierarchy() || !c.alive()) return;
    }
    // enabledCalled_ pairs OnEnable with OnDisable, and also covers an Awake hook that has already
    // enabled the component.
    if (!c.enabled_ || c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    AddToLists(c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void World::OnComponentDeactivated(Component& c) {
    // Done before the early return, since a component that is not enabled can still own running
    // routines.
    StopCoroutines(c);
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    RemoveFromLists(c);
    c.OnDisable();
}

// While the object is inactive nothing happens here; the enabled flag is read when it is
// activated. Disabling a component leaves its coroutines running, unlike deactivating its object.
void World::OnComponentEnabledChanged(Component& c) {
    if (!c.gameObject()->activeInHierarchy()) return;
    if (c.enabled_) {
        OnComponentActivated(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        RemoveFromLists(c);
        c.OnDisable();
    }
}

void World::AddToLists(Component& c) {
    // Indexed by ListKind, so the order of the masks must match the order of the lists.
    static constexpr std::uint32_t masks[kListCount] = {kHookFixedUpdate, kHookUpdate, kHookLateUpdate,
                                                        kHookOnGUI};
    for (int k = 0; k < kListCount; ++k) {
        // A slot of -1 means the component is not in that list, so calling this twice adds no
        // duplicates.
        if (!(c.hooks_ & masks[k]) || c.listSlot_[k] >= 0) continue;
        c.listSlot_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(&c);
    }
}

void World::RemoveFromLists(Component& c) {
    for (int k = 0; k < kListCount; ++k) {
        if (c.listSlot_[k] < 0) continue;
        // Blanked rather than erased, because a RunList pass may be walking this list and other
        // components store their positions in it.
        lists_[k][static_cast<size_t>(c.listSlot_[k])] = nullptr;
        c.listSlot_[k] = -1;
        listsDirty_ = true;
    }
}

// --- timers and routines ------------------------------------------------------------------------

void World::AddTimer(Component& owner, std::string operation, float delay, float repeatRate) {
    timers_.push_back({&owner, std::move(operation), Time::timeAsDouble + delay, repeatRate, timerOrder_++});
}

void World::CancelTimers(const Component& owner) {
    std::erase_if(timers_, [&](const Timer& t) { return t.owner.get() == &owner; });
}

void World::AddCoroutine(Component& owner, Coroutine routine) {
    auto co = std::make_unique<Coroutine>(std::move(routine));
    // The first step runs at once, in the caller's context. A routine that finishes there is never
    // stored or counted.
    if (co->Step()) return; // finished without waiting
    ++owner.routineCount_;
    routines_.push_back({&owner, std::move(co), false});
}

void World::StopCoroutines(const Component& owner) {
    // The count spares a scan of all routines for owners that have none.
    if (owner.routineCount_ == 0) return;
    for (auto& r : routines_)
        if (r.owner.get() == &owner) r.stopped = true;
}

} // namespace gw
