/*
 * Couples the engine's colliders and rigidbodies to a Bullet dynamics world. Step hands changed
 * settings, shapes and poses to Bullet, advances it once, writes moved bodies back to their
 * Transforms and then sends the trigger and collision callbacks. Each component's state_ records
 * what Bullet was last given, and changes are found by comparing with it. Place and Unplace move a
 * collider in and out, as a child of a body's compound or as an object of its own. Callbacks may
 * disable or destroy objects, so pairs are held by id and Ref and checked again before they are
 * sent.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxGroundContact.h"
#include "engine/physics/BroadphasePairFilter.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/OverlapCollector.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayHitCollector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SweepHitCollector.h"

namespace gw {
namespace {

// Solid colliders this close count as touching, like the engine's default contact offset.
constexpr float kContactOffset = 0.01f;
// Bodies slower than this (m/s, rad/s) for a while fall asleep; Bullet's own default would send
// a slowly creeping machine to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// A body lying on still ground only, that has kept within this distance (m) and turn (rad) of
// one pose for kStillTime (s), is at rest, however its contacts make it twitch meanwhile: a box
// on rough ground gets a little push from every triangle edge it lies across and would never
// slow below the thresholds above.
constexpr float kStillDrift = 0.02f;
constexpr float kStillTurn = 0.02f;
// At a step of 0.02 s this is about 100 steps in a row. Together with kStillDrift it lets a creep
// below 0.02 / 2 = 0.01 m/s count as rest.
constexpr float kStillTime = 2.0f;
// Inertia of a body without colliders: that of a solid ball of 1 m diameter per kilogram.
constexpr float kBareInertiaPerKg = 0.1f;
// Zero mass would make a body immovable to Bullet, so a dynamic body gets at least this.
constexpr float kMinMass = 1e-7f;
// Bullet multiplies the frictions of the two objects; this per object gives two default
// materials the engine's default friction of 0.6.
constexpr float kFriction = 0.7745967f;

// One entry per live PhysicsWorld: the constructor adds it and the destructor takes it out.
struct Registration {
    const World* world;
    PhysicsWorld* physics;
};

// A static inside a function is made on first use, so the list is ready whenever the first
// PhysicsWorld is made.
std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}

// The engine's drag shrinks velocity by 1 / (1 + drag * dt) per step; Bullet's damping d
// multiplies it by (1 - d)^dt.
float BulletDamping(float drag, float dt) {
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d: drag 1 at dt 0.02 gives 1 - 1.02^-50, about
    // 0.63. A zero step would divide by zero and gives no damping.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

// Turns the freeze bits into Bullet's factors per axis: 0 cancels forces and impulses along a
// frozen axis, 1 lets them through.
btVector3 FreeAxes(int constraints, int x, int y, int z) {
    return {(constraints & x) ? 0.0f : 1.0f, (constraints & y) ? 0.0f : 1.0f,
            (constraints & z) ? 0.0f : 1.0f};
}

// Boxes that only touch count as overlapping, so a body resting exactly on the edge of the area is
// included.
bool Overlaps(const btVector3& lo, const btVector3& hi, const Bounds& area) {
    const Vector3 a = area.min();
    const Vector3 b = area.max();
    return lo.x() <= b.x && hi.x() >= a.x && lo.y() <= b.y && hi.y() >= a.y && lo.z() <= b.z && hi.z() >= a.z;
}

// Calls `send` on every live component of the collider's object and, for a part of a body on
// another object, of the body's object too. Components may come and go while being told.
template <class Send> void SendToSide(Collider& self, Send&& send) {
    // Refs rather than pointers, because a callback may destroy either object; the loop below then
    // sees a null target and stops.
    Ref<GameObject> own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    // Stays null when the body sits on the collider's own object, so that object is not told
    // twice.
    Ref<GameObject> bodyObject = rb && rb->gameObject() != own.get() ? rb->gameObject() : nullptr;
    for (const Ref<GameObject>& target : {own, bodyObject}) {
        if (!target) continue;
        const auto& list = target->components();
        // With the count taken up front, components added by a callback are not told this time.
        // The current size is checked as well, since the list may shrink.
        const size_t count = list.size();
        for (size_t i = 0; i < count && i < list.size() && target; ++i)
            if (Component* c = list[i].get(); c->alive()) send(*c);
    }
}

} // namespace

// --- lifetime -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // Bullet's default pools (4,096 manifolds and algorithms, some 5 MB written through when made)
    // cost a headless start more than the rest of it; a mission has a few hundred touching pairs
    // at most, and past the pools Bullet takes memory from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    // The dynamics world only borrows the dispatcher, broadphase, solver and configuration, so
    // they are made first and must outlive its use of them.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    boxGround_ = std::make_unique<BoxGroundContact>(*dispatcher_, *configuration_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    // Set before the first object is added, so that no pair forms without passing the filter.
    filter_ = std::make_unique<BroadphasePairFilter>(*this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Bullet refreshes the bounds of awake objects only; whatever moves an object asleep or
    // static refreshes its bounds itself (SyncColliders, SyncParts), so still scenery costs
    // nothing per step.
    dynamics_->setForceUpdateAllAabbs(false);
    gravity_ = Physics::gravity();
    dynamics_->setGravity(ToBullet(gravity_));
    matrixVersion_ = Physics::layerMatrixVersion();
    Registry().push_back({&world, this});
    // The lambda holds a bare this, so the destructor has to clear the hook.
    world_.onPhysicsStep = [this](float dt) { Step(dt); };

    // Bodies first, so colliders already enabled go straight into their compounds.
    TakeInEnabled<Rigidbody>(world);
    // If a component taken in here has its OnEnable called later, Add returns at once because
    // state_.world is already set.
    TakeInEnabled<Collider>(world);
}

template <class T> void PhysicsWorld::TakeInEnabled(const World& world) {
    for (const auto& o : world.objects())
        for (const auto& c : o->components())
            if (auto* component = dynamic_cast<T*>(c.get()); component && component->isActiveAndEnabled())
                Add(*component);
}

PhysicsWorld::~PhysicsWorld() {
    world_.onPhysicsStep = nullptr;
    // A copy, since Forget erases from colliders_. Forget is used instead of Remove so that no
    // exit callbacks run during teardown.
    const std::vector<Collider*> colliders = colliders_;
    for (Collider* c : colliders)
        Forget(*c);
    // With the colliders gone first, Remove finds none attached and has nothing to place again.
    const std::vector<Rigidbody*> bodies = bodies_;
    for (Rigidbody* rb : bodies)
        Remove(*rb);
    std::erase_if(Registry(), [this](const Registration& r) { return r.physics == this; });
    // The dynamics world goes before filter_, which the pair cache calls through a raw pointer.
    dynamics_.reset();
    filter_.reset();
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
    for (const Registration& r : Registry())
        if (r.world == &world) return r.physics;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    const World* world = World::CurrentOrNull();
    return world ? Of(*world) : nullptr;
}

// --- colliders ------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    ColliderState& s = collider.state_;
    if (s.world) return;
    s.world = this;
    // A collider that leaves and comes back gets a new id, so a pair noted before that no longer
    // matches it.
    s.id = ++nextId_;
    colliders_.push_back(&collider);
    Place(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderState& s = collider.state_;
    if (s.world != this) return;
    // The pairs end now; both sides hear of it while this collider still exists.
    for (ColliderPair& pair : triggers_.TakeAllOf(s.id))
        endedPairs_.push_back(std::move(pair));
    // The trigger pairs had to be moved to endedPairs_ first, because Forget drops them without a
    // callback.
    Forget(collider);
    // While callbacks are being sent, whoever sends them also empties the queue, which keeps one
    // callback from running inside another.
    if (sending_ == 0) SendEndedPairs();
}

void PhysicsWorld::SendEndedPairs() {
    ++sending_;
    // Exit callbacks may end further pairs; they join the queue.
    for (size_t i = 0; i < endedPairs_.size(); ++i) {
        // A copy, as a callback that ends more pairs may grow the vector and move its elements.
        const ColliderPair pair = endedPairs_[i];
        SendTrigger(pair, false);
    }
    endedPairs_.clear();
    --sending_;
}

// Also runs from ~Collider, when the derived class is already gone, so neither this nor Unplace
// may call the collider's virtual methods.
void PhysicsWorld::Forget(Collider& collider) {
    ColliderState& s = collider.state_;
    if (s.world != this) return;
    Unplace(collider);
    std::erase(colliders_, &collider);
    s.world = nullptr;
    triggers_.TakeAllOf(s.id);
    collisions_.TakeAllOf(s.id);
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    // Starts at the collider's own object and goes up, so the nearest body wins. A Rigidbody that
    // is not in this world is passed over; that is how Remove, having cleared state_.world, hands
    // its colliders to a body further up.
    for (const Transform* t = collider.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->state_.world == this)
            return rb;
    return nullptr;
}

void PhysicsWorld::Place(Collider& collider) {
    ColliderState& s = collider.state_;
    // The layer, trigger flag, key and scale noted here are what SyncColliders compares with to
    // decide on a rebuild.
    s.layer = collider.gameObject()->layer;
    s.trigger = collider.isTrigger;
    // Set for triggers as well: they get an object of their own, but ShouldPair and the removal of
    // a body need to know which body they belong to.
    s.attached = FindBody(collider);
    s.key = collider.shapeKey();
    s.scale = collider.shapeScale();
    s.shape = collider.CreateShape(s.scale);
    s.center = collider.localCenter();
    s.poseTick = Transform::Clock();
    btCollisionShape* shape = s.shape.shape.get();
    // Without a shape, as for an empty mesh, the collider stays registered but has no part in
    // Bullet. A later change of its key places it again.
    if (!shape) return;
    shape->setUserPointer(&collider);

    // A solid collider under a body gets no object of its own: RebuildCompound adds its shape to
    // the body and sets childIndex.
    if (Rigidbody* rb = s.attached.get(); rb && !s.trigger) {
        rb->state_.parts.push_back(&collider);
        RebuildCompound(*rb);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape);
    object->setUserPointer(&collider);
    object->setUserIndex(BulletTags::kCollider);
    object->setFriction(kFriction);
    int flags = object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // Awake for good, so it notices bodies that have fallen asleep inside it.
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Asleep like any static body: a sleeping body resting on it costs nothing per step.
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    collider.WorldPose(s.lastPosition, s.lastRotation);
    object->setWorldTransform(ToBullet(s.lastPosition, s.lastRotation));
    // Group and mask are left open, because BroadphasePairFilter decides which pairs form.
    dynamics_->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    s.object = std::move(object);
}

void PhysicsWorld::Unplace(Collider& collider) {
    ColliderState& s = collider.state_;
    // The compound holds a bare pointer to the shape, so it is rebuilt without this part before
    // the shape is released below.
    if (s.childIndex >= 0) {
        if (Rigidbody* rb = s.attached.get()) {
            std::erase(rb->state_.parts, &collider);
            RebuildCompound(*rb);
        }
        s.childIndex = -1;
    }
    if (s.object) {
        // Bullet keeps a bare pointer to the object, so it leaves the world before it is
        // destroyed.
        dynamics_->removeCollisionObject(s.object.get());
        s.object.reset();
    }
    s.shape = ColliderShape{};
    s.attached = nullptr;
}

// --- rigidbodies ----------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& body) {
    RigidbodyState& s = body.state_;
    if (s.world) return;
    s.world = this;
    s.compound = std::make_unique<btCompoundShape>();
    // Made with mass 0 and no motion state: ApplyMass sets the real mass, and poses pass straight
    // through the world transform.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.compound.get());
    s.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *s.body;
    b.setUserPointer(&body);
    b.setUserIndex(BulletTags::kRigidbody);
    b.setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.setFriction(kFriction);
    const Transform* t = body.transform();
    s.lastPosition = t->position();
    s.lastRotation = t->rotation();
    s.poseTick = Transform::Clock();
    const btTransform pose = ToBullet(s.lastPosition, s.lastRotation);
    b.setWorldTransform(pose);
    // Bullet measures a kinematic body's velocity from this pose; left at its default, the first
    // step would see a jump from the origin.
    b.setInterpolationWorldTransform(pose);
    s.layer = body.gameObject()->layer;
    // The mass has to be known before addRigidBody, which puts only non-static bodies in the list
    // that Bullet moves.
    ApplyMass(body, false);
    ApplySettings(body, Time::fixedDeltaTime);
    dynamics_->addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    bodies_.push_back(&body);
    // Colliders below the new body now leave the body further up, or their static objects, and
    // become its parts.
    ReattachColliders(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    RigidbodyState& s = body.state_;
    if (s.world != this) return;
    // Holds parts and triggers alike. They are gathered first, because Unplace clears the
    // state_.attached that finds them.
    std::vector<Collider*> attached;
    for (Collider* c : colliders_)
        if (c->state_.attached.get() == &body) attached.push_back(c);
    // Done while body and compound still exist, since taking out a part rebuilds the compound and
    // wakes the body.
    for (Collider* c : attached)
        Unplace(*c);
    std::erase(bodies_, &body);
    dynamics_->removeRigidBody(s.body.get());
    s.body.reset();
    s.compound.reset();
    s.parts.clear();
    s.world = nullptr;
    // Its colliders carry on as parts of a body further up, or as static colliders.
    for (Collider* c : attached)
        Place(*c);
}

void PhysicsWorld::ReattachColliders(const Rigidbody& body) {
    for (Collider* c : colliders_) {
        if (!c->transform()->IsChildOf(*body.transform())) continue;
        // A collider with a nearer body in between keeps that one.
        if (FindBody(*c) == c->state_.attached.get()) continue;
        Unplace(*c);
        Place(*c);
    }
}

// Walks from the part up to the body, applying each local scale, rotation and position in turn.
// The body's own scale comes last, as its Bullet pose carries none. Without rotation, centre (0,
// 1, 0) on a part at (1, 0, 0) with scale (1, 3, 1) becomes (1, 3, 0), and a body scale of 2 makes
// it (2, 6, 0).
void PhysicsWorld::PartPose(const Rigidbody& body, const Collider& part, Vector3& position,
                            Quaternion& rotation) {
    position = part.localCenter();
    rotation = Quaternion::identity();
    const Transform* top = body.transform();
    for (const Transform* t = part.transform(); t && t != top; t = t->parent()) {
        position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
        rotation = t->localRotation() * rotation;
    }
    position = Vector3::Scale(top->lossyScale(), position);
}

void PhysicsWorld::RebuildCompound(Rigidbody& body) {
    RigidbodyState& s = body.state_;
    btCompoundShape& compound = *s.compound;
    // From the last one down, since Bullet fills the slot of a removed child with the last child.
    for (int i = compound.getNumChildShapes() - 1; i >= 0; --i)
        compound.removeChildShapeByIndex(i);
    // Child i of the compound has to be parts[i], as FromBullet and SyncParts rely on it, so the
    // indices are given out afresh.
    for (size_t i = 0; i < s.parts.size(); ++i) {
        Collider& part = *s.parts[i];
        Vector3 p;
        Quaternion q;
        PartPose(body, part, p, q);
        compound.addChildShape(ToBullet(p, q), part.state_.shape.shape.get());
        part.state_.childIndex = static_cast<int>(i);
    }
    // The inertia comes from the parts, so it has to be worked out again.
    ApplyMass(body, s.kinematic);
    // A sleeping body may just have lost the part it rested on.
    s.body->activate(true);
}

void PhysicsWorld::ApplyMass(Rigidbody& body, bool wasKinematic) {
    RigidbodyState& s = body.state_;
    btRigidBody& b = *s.body;
    s.mass = body.mass;
    s.kinematic = body.isKinematic;
    if (s.kinematic) {
        // To Bullet zero mass means that nothing can push the body. It also sets the static flag,
        // which Settle has to allow for.
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        // Kinematic bodies must stay awake for Bullet to turn their moves into velocities.
        b.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    const float mass = std::max(body.mass, kMinMass);
    // A solid ball of radius 0.5 m has 2/5 * 0.25 = 0.1 per kilogram. A body with parts takes the
    // compound's inertia instead.
    btVector3 inertia(kBareInertiaPerKg * mass, kBareInertiaPerKg * mass, kBareInertiaPerKg * mass);
    if (s.compound->getNumChildShapes() > 0) s.compound->calculateLocalInertia(mass, inertia);
    b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    b.setMassProps(mass, inertia);
    // Bullet keeps gravity as a force; give it the new mass.
    b.setGravity(b.getGravity());
    // The inertia was given in the body's own axes; this turns it into world axes for the present
    // rotation.
    b.updateInertiaTensor();
    // activate does not lift DISABLE_DEACTIVATION, so the state is forced here; otherwise a body
    // that was once kinematic could not fall asleep.
    if (wasKinematic) b.forceActivationState(ACTIVE_TAG);
    b.activate(true);
}

// Hands over what differs from state_, and returns true when the body must be removed and added
// again. Bullet picks its list of moving bodies and its pairs on adding: a change to or from
// kinematic affects both, a change of layer the pairs.
bool PhysicsWorld::ApplySettings(Rigidbody& body, float dt) {
    RigidbodyState& s = body.state_;
    btRigidBody& b = *s.body;
    bool readd = false;
    if (body.isKinematic != s.kinematic) {
        ApplyMass(body, s.kinematic);
        readd = true;
    } else if (body.mass != s.mass) {
        ApplyMass(body, s.kinematic);
    }
    if (const int layer = body.gameObject()->layer; layer != s.layer) {
        s.layer = layer;
        readd = true;
    }
    if (body.useGravity != s.gravity) {
        s.gravity = body.useGravity;
        if (s.gravity) {
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(dynamics_->getGravity());
        } else {
            // Without the flag Bullet would give the body the world's gravity again when it is
            // next added.
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
    }
    if (body.drag != s.drag || body.angularDrag != s.angularDrag) {
        s.drag = body.drag;
        s.angularDrag = body.angularDrag;
        b.setDamping(BulletDamping(s.drag, dt), BulletDamping(s.angularDrag, dt));
    }
    if (body.constraints != s.constraints) {
        s.constraints = body.constraints;
        using C = RigidbodyConstraints;
        b.setLinearFactor(
            FreeAxes(s.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        b.setAngularFactor(
            FreeAxes(s.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
    }
    return readd;
}

// Removing an object drops its pairs, and adding it makes Bullet ask the filter afresh. Rigid
// bodies need their own calls, which also keep the list of bodies to move.
void PhysicsWorld::Readd(btCollisionObject& object) {
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        dynamics_->removeRigidBody(body);
        dynamics_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        dynamics_->removeCollisionObject(&object);
        dynamics_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
    }
}

void PhysicsWorld::ReaddAll() {
    // A copy, since removing and adding objects reorders Bullet's own array.
    std::vector<btCollisionObject*> objects;
    const btCollisionObjectArray& all = dynamics_->getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
        objects.push_back(all[i]);
    for (btCollisionObject* o : objects)
        Readd(*o);
}

void PhysicsWorld::RefreshContactsIn(const Collider& surface, const Bounds& area) {
    for (Rigidbody* rb : bodies_) {
        btRigidBody& b = *rb->state_.body;
        btVector3 lo, hi;
        b.getAabb(lo, hi);
        // Kinematic bodies are passed over because ApplyMass keeps them awake.
        if (!rb->state_.kinematic && Overlaps(lo, hi, area)) b.activate(true);
    }
    // Bullet keeps contact points on the old surface while a body stays put; they would hold a
    // body up over a dug-out hole. Dropping them makes the next step look at the surface afresh.
    const btCollisionObject* object = surface.state_.object.get();
    // The surface may be either end of a manifold. If it has no object of its own, no manifold
    // matches and only the waking above takes effect.
    for (int m = 0; m < dispatcher_->getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const btCollisionObject* other = manifold->getBody0() == object   ? manifold->getBody1()
                                         : manifold->getBody1() == object ? manifold->getBody0()
                                                                          : nullptr;
        if (!other) continue;
        btVector3 lo, hi;
        other->getCollisionShape()->getAabb(other->getWorldTransform(), lo, hi);
        if (Overlaps(lo, hi, area)) manifold->clearManifold();
    }
}

// --- the step -------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Colliders come before bodies, so that new and rebuilt parts are in their compounds by the
    // time SyncBodies looks at them.
    SyncSettings();
    SyncColliders();
    SyncBodies(dt);
    // With 0 substeps Bullet makes one step of exactly dt instead of dividing time by a clock of
    // its own.
    dynamics_->stepSimulation(dt, 0);
    // Comes before Settle, which may put a body to sleep, and a sleeping body's pose is not
    // written back.
    WriteBack();
    Settle(dt);
    std::vector<ColliderPair> overlapping;
    std::vector<ContactRecord> contacts;
    // Contacts are copied out before the first callback, as a callback may remove objects and
    // their manifolds with them.
    CollectContacts(overlapping, contacts);
    DispatchTriggers(std::move(overlapping));
    DispatchCollisions(std::move(contacts));
}

void PhysicsWorld::SyncSettings() {
    if (!(Physics::gravity() == gravity_)) {
        gravity_ = Physics::gravity();
        dynamics_->setGravity(ToBullet(gravity_));
    }
    if (Physics::layerMatrixVersion() != matrixVersion_) {
        matrixVersion_ = Physics::layerMatrixVersion();
        // Bullet asks the filter only when a pair forms, so pairs made under the old matrix have
        // to be formed again.
        ReaddAll();
    }
}

void PhysicsWorld::SyncColliders() {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        ColliderState& s = c.state_;
        const bool refilter = c.gameObject()->layer != s.layer || c.isTrigger != s.trigger;
        // Only a collider whose transform chain changed can have a new scale or pose.
        const bool moved = c.transform()->ChangedSince(s.poseTick);
        // A shape is built for one scale and pairs are filtered as they form, so these changes
        // take a rebuild rather than an update.
        if (refilter || !(c.shapeKey() == s.key) || (moved && !(c.shapeScale() == s.scale))) {
            Unplace(c);
            Place(c);
        } else if (s.object && (moved || !(c.localCenter() == s.center))) {
            // Noted even if the pose turns out equal, so the same change is not looked at again in
            // the next step.
            s.poseTick = Transform::Clock();
            s.center = c.localCenter();
            Vector3 p;
            Quaternion q;
            c.WorldPose(p, q);
            if (!SamePose(p, q, s.lastPosition, s.lastRotation)) {
                const btTransform pose = ToBullet(p, q);
                s.object->setWorldTransform(pose);
                dynamics_->updateSingleAabb(s.object.get());
                s.lastPosition = p;
                s.lastRotation = q;
                // Bodies asleep where a static collider now stands must wake to notice it.
                btVector3 lo, hi;
                s.shape.shape->getAabb(pose, lo, hi);
                // A trigger holds nothing up, so no body has to wake for it.
                if (!s.trigger) RefreshContactsIn(c, {ToEngine((lo + hi) * 0.5f), ToEngine(hi - lo)});
            }
        }
        if (Bounds area; c.TakeChangedArea(area)) RefreshContactsIn(c, area);
    }
}

void PhysicsWorld::SyncBodies(float dt) {
    for (Rigidbody* rb : bodies_) {
        RigidbodyState& s = rb->state_;
        const bool readd = ApplySettings(*rb, dt);
        SyncParts(*rb);
        SyncBodyPose(*rb);
        // Follows the new pose, so that the broadphase takes the body in at the right place.
        if (readd) Readd(*s.body);
        // Kept for SendCollision, because the solver changes the velocity on impact.
        s.velocityBeforeStep = ToEngine(s.body->getLinearVelocity());
    }
}

void PhysicsWorld::SyncParts(Rigidbody& body) {
    RigidbodyState& s = body.state_;
    btCompoundShape& compound = *s.compound;
    bool moved = false;
    const Transform* top = body.transform();
    for (size_t i = 0; i < s.parts.size(); ++i) {
        // A part moves in its body only when a transform between the two changed.
        ColliderState& part = s.parts[i]->state_;
        const Vector3 center = s.parts[i]->localCenter();
        if (!s.parts[i]->transform()->ChangedSince(part.poseTick, top) && center == part.center) continue;
        part.poseTick = Transform::Clock();
        part.center = center;
        Vector3 p;
        Quaternion q;
        PartPose(body, *s.parts[i], p, q);
        const btTransform pose = ToBullet(p, q);
        if (pose == compound.getChildTransform(static_cast<int>(i))) continue;
        // The false puts off the compound's bounds, which are worked out once below for all moved
        // parts.
        compound.updateChildTransform(static_cast<int>(i), pose, false);
        moved = true;
    }
    if (!moved) return;
    compound.recalculateLocalAabb();
    if (!s.body->isActive()) dynamics_->updateSingleAabb(s.body.get());
}

void PhysicsWorld::SyncBodyPose(Rigidbody& body) {
    RigidbodyState& s = body.state_;
    btRigidBody& b = *s.body;
    const Transform* t = body.transform();
    // Neither moved by code nor asked to move: nothing to hand over.
    if (!s.hasMovePosition && !s.hasMoveRotation && !t->ChangedSince(s.poseTick)) return;
    s.poseTick = Transform::Clock();
    // A requested move wins over the Transform. If only position or rotation was asked for, the
    // Transform supplies the other.
    const Vector3 p = s.hasMovePosition ? s.movePosition : t->position();
    const Quaternion q = s.hasMoveRotation ? s.moveRotation : t->rotation();
    if (s.kinematic) {
        // Only the world transform moves; Bullet derives the kinematic velocity from the change.
        const btTransform target = ToBullet(p, q);
        // A platform moved 0.1 m in a step of 0.02 s gets 5 m/s this way. The interpolation pose
        // has to stay behind, as the velocity is measured from it.
        if (!(target == b.getWorldTransform())) b.setWorldTransform(target);
        s.lastPosition = p;
        s.lastRotation = q;
        return;
    }
    // The Transform may have changed without a new pose, for instance in scale only; that must not
    // wake or place the body.
    if (!s.hasMovePosition && !s.hasMoveRotation && SamePose(p, q, s.lastPosition, s.lastRotation)) return;
    // Moved by code since the last step: the body is placed there.
    const btTransform pose = ToBullet(p, q);
    // The velocity is left alone, so the body goes on from its new place as fast as before.
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    b.activate(true);
    s.lastPosition = p;
    s.lastRotation = q;
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        RigidbodyState& s = rb->state_;
        const btRigidBody& b = *s.body;
        const bool moved = s.hasMovePosition || s.hasMoveRotation;
        // Cleared even for a body skipped below, so that a requested move lasts for one step.
        s.hasMovePosition = s.hasMoveRotation = false;
        // A kinematic body takes its pose from the Transform, which has to catch up only after a
        // requested move. A sleeping body has nothing new to write.
        if (s.kinematic ? !moved : !b.isActive()) continue;
        Transform* t = rb->transform();
        const btTransform& pose = b.getWorldTransform();
        t->SetPositionAndRotation(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
        // Read back what the Transform holds, so only a later change by code counts as a move.
        s.lastPosition = t->position();
        s.lastRotation = t->rotation();
        s.poseTick = Transform::Clock();
    }
}

void PhysicsWorld::Settle(float dt) {
    // Both marks are made anew from this step's contacts. A body may get both, and then it does
    // not count as resting.
    for (Rigidbody* rb : bodies_)
        rb->state_.onStill = rb->state_.onMoving = false;
    for (int m = 0; m < dispatcher_->getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(m);
        bool touching = false;
        // Bullet keeps points whose gap has opened a little, so a manifold with points does not
        // yet mean touching.
        for (int j = 0; j < manifold.getNumContacts() && !touching; ++j)
            touching = manifold.getContactPoint(j).getDistance() <= kContactOffset;
        if (!touching) continue;
        const btCollisionObject* ends[2] = {manifold.getBody0(), manifold.getBody1()};
        for (int e = 0; e < 2; ++e) {
            if (ends[e]->getUserIndex() != BulletTags::kRigidbody) continue;
            RigidbodyState& s = static_cast<Rigidbody*>(ends[e]->getUserPointer())->state_;
            const int other = ends[1 - e]->getCollisionFlags();
            // Kinematic bodies carry the static flag too, because of their zero mass, so they are
            // ruled out by name. Touching another rigidbody, a kinematic one or a trigger counts
            // as onMoving.
            if ((other & btCollisionObject::CF_STATIC_OBJECT) &&
                !(other &
                  (btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE)))
                s.onStill = true;
            else
                s.onMoving = true;
        }
    }
    for (Rigidbody* rb : bodies_) {
        RigidbodyState& s = rb->state_;
        btRigidBody& b = *s.body;
        const btTransform& pose = b.getWorldTransform();
        // Any of these starts the wait again from the present pose. Drift is measured from that
        // fixed pose, not from the last step, so slow sliding adds up: at 0.001 m a step it passes
        // 0.02 m after about 21 steps. The angle test is negated so that NaN counts as turned.
        if (s.kinematic || !b.isActive() || b.getActivationState() == DISABLE_DEACTIVATION || !s.onStill ||
            s.onMoving ||
            (pose.getOrigin() - ToBullet(s.stillPosition)).length2() > kStillDrift * kStillDrift ||
            !(pose.getRotation().angleShortestPath(ToBullet(s.stillRotation)) <= kStillTurn)) {
            s.stillPosition = ToEngine(pose.getOrigin());
            s.stillRotation = ToEngine(pose.getRotation());
            s.stillFor = 0.0f;
            continue;
        }
        s.stillFor += dt;
        if (s.stillFor < kStillTime) continue;
        // As Bullet sends a body to sleep; if its island is still awake, Bullet wakes it again.
        b.setActivationState(ISLAND_SLEEPING);
        // What is left of the twitching is cleared, or the body would go on with it once woken.
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        // If Bullet wakes the body, it has to keep still for the full time again.
        s.stillFor = 0.0f;
    }
}

// --- contacts -------------------------------------------------------------------------------------

bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
    // What the rules need to know of one object. A kinematic body has body set but dynamic false,
    // and ours stays false for an object with neither tag.
    struct Side {
        bool ours = false;
        int layer = 0;
        bool trigger = false;
        const Rigidbody* body = nullptr;
        bool dynamic = false;
    };
    auto describe = [](const btCollisionObject& o) {
        Side side;
        if (o.getUserIndex() == BulletTags::kCollider) {
            const ColliderState& s = static_cast<const Collider*>(o.getUserPointer())->state_;
            side = {true, s.layer, s.trigger, s.attached.get(), false};
        } else if (o.getUserIndex() == BulletTags::kRigidbody) {
            const auto* rb = static_cast<const Rigidbody*>(o.getUserPointer());
            // The layer of the Rigidbody's object counts for the whole compound, whatever layers
            // the parts are on.
            side = {true, rb->state_.layer, false, rb, !rb->state_.kinematic};
        }
        return side;
    };
    const Side sa = describe(a);
    const Side sb = describe(b);
    // Objects a kit put into the world itself follow Bullet's own rules.
    if (!sa.ours || !sb.ours) return true;
    // Keeps a body apart from its own triggers. The first test stops two objects without a body
    // from passing for parts of the same one.
    if (sa.body && sa.body == sb.body) return false;
    if (!Physics::LayersCollide(sa.layer, sb.layer)) return false;
    // A trigger needs a rigidbody on one side; solid contact needs a body that can be pushed.
    if (sa.trigger || sb.trigger) return sa.body || sb.body;
    // A kinematic body and a static collider therefore form no pair, while a kinematic body and a
    // trigger do.
    return sa.dynamic || sb.dynamic;
}

void PhysicsWorld::CollectContacts(std::vector<ColliderPair>& triggers,
                                   std::vector<ContactRecord>& contacts) const {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = manifold->getContactPoint(j);
            // The index names the child of a compound, so two parts of one body on the same ground
            // make two pairs.
            Collider* c0 = Collider::FromBullet(manifold->getBody0(), pt.m_index0);
            Collider* c1 = Collider::FromBullet(manifold->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const float distance = pt.getDistance();
            // The lower id goes first, so a pair reads the same whichever way round Bullet holds
            // the two objects.
            const bool zeroFirst = c0->state_.id < c1->state_.id;
            Collider& a = zeroFirst ? *c0 : *c1;
            Collider& b = zeroFirst ? *c1 : *c0;
            ColliderPair pair{a.state_.id, b.state_.id, &a, &b};
            if (c0->state_.trigger || c1->state_.trigger) {
                // Triggers need real contact, solid pairs only closeness: a gap of 0.005 m counts
                // between solids but not for a trigger.
                if (distance <= 0.0f) triggers.push_back(std::move(pair));
                continue;
            }
            if (distance > kContactOffset) continue;
            // Bullet's normal points from body 1 towards body 0; ours towards `a`.
            const btVector3 normal = zeroFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            // The point lies midway between the two surfaces: for heights 0 and -0.02 it is at
            // -0.01.
            ContactPoint point{ToEngine((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                               ToEngine(normal), distance, &a, &b};
            // Makes one record per point; DispatchCollisions joins those of the same pair.
            contacts.push_back({std::move(pair), {point}});
        }
    }
}

void PhysicsWorld::DispatchTriggers(std::vector<ColliderPair> overlapping) {
    PairTracker::SortUnique(overlapping);
    std::vector<ColliderPair> begun, ended;
    triggers_.Diff(overlapping, begun, ended);
    // While this is raised, a collider removed by a callback only queues its pairs, and the
    // SendEndedPairs after each send passes them on.
    ++sending_;
    for (const ColliderPair& pair : ended) {
        // An earlier callback may have removed the collider and so ended this pair already; Erase
        // then fails and the exit is not sent twice.
        if (triggers_.Erase(pair)) SendTrigger(pair, false);
        SendEndedPairs();
    }
    for (const ColliderPair& pair : begun) {
        // A callback before this one may have taken either collider out of the world.
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b || a->state_.world != this || b->state_.world != this) continue;
        // A collider that a callback took out and put back has a new id; this pair is stale, and
        // the next step looks for contacts afresh.
        if (a->state_.id != pair.first || b->state_.id != pair.second) continue;
        // Recorded before it is sent, so that if the enter callback disables a collider, Remove
        // finds the pair and sends its exit.
        if (triggers_.Insert(pair)) SendTrigger(pair, true);
        SendEndedPairs();
    }
    --sending_;
}

void PhysicsWorld::SendTrigger(const ColliderPair& pair, bool enter) {
    auto send = [enter](Collider& self, const Ref<Collider>& other) {
        SendToSide(self, [&](Component& c) {
            // Checked for each component, as the one told before it may have destroyed the other
            // collider.
            if (!other) return;
            if (enter)
                c.OnTriggerEnter(*other);
            else
                c.OnTriggerExit(*other);
        });
    };
    if (Collider* a = pair.a.get()) send(*a, pair.b);
    // Fetched only now, because the callbacks on a's side may have destroyed b.
    if (Collider* b = pair.b.get()) send(*b, pair.a);
}

void PhysicsWorld::DispatchCollisions(std::vector<ContactRecord> contacts) {
    // One record per pair, its points gathered from every manifold and point Bullet reported.
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const ContactRecord& x, const ContactRecord& y) { return x.pair < y.pair; });
    std::vector<ContactRecord> merged;
    // After the sort, equal pairs are neighbours, so comparing with the last merged record is
    // enough: a box on four points comes in as four records and leaves as one.
    for (ContactRecord& r : contacts) {
        if (!merged.empty() && merged.back().pair == r.pair)
            merged.back().points.insert(merged.back().points.end(), r.points.begin(), r.points.end());
        else
            merged.push_back(std::move(r));
    }
    // Sorted and free of repeats because merged is, as Diff needs.
    std::vector<ColliderPair> touching;
    touching.reserve(merged.size());
    for (const ContactRecord& r : merged)
        touching.push_back(r.pair);
    std::vector<ColliderPair> begun, ended;
    collisions_.Diff(touching, begun, ended);
    // Solid pairs end without a callback; forgetting them lets a new touch send its enter again.
    for (const ColliderPair& pair : ended)
        collisions_.Erase(pair);
    ++sending_;
    for (const ColliderPair& pair : begun) {
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b || a->state_.world != this || b->state_.world != this) continue;
        if (a->state_.id != pair.first || b->state_.id != pair.second) continue;
        if (!collisions_.Insert(pair)) continue;
        // The search finds its record, since begun is drawn from touching, and touching from the
        // sorted merged.
        auto it = std::lower_bound(merged.begin(), merged.end(), pair,
                                   [](const ContactRecord& r, const ColliderPair& p) { return r.pair < p; });
        SendCollision(*it);
        SendEndedPairs();
    }
    --sending_;
}

void PhysicsWorld::SendCollision(const ContactRecord& record) {
    Collider& a = *record.pair.a;
    Collider& b = *record.pair.b;
    auto velocityOf = [](const Collider& c) {
        const Rigidbody* rb = c.attachedRigidbody();
        // A collider without a body counts as standing still.
        return rb && rb->state_.body ? rb->state_.velocityBeforeStep : Vector3::zero();
    };
    // Read before the callbacks, which may destroy a body. With a at (5, 0, 0) and b still, a is
    // told (5, 0, 0) and b is told (-5, 0, 0).
    const Vector3 va = velocityOf(a);
    const Vector3 vb = velocityOf(b);

    Collision forA{&b, va - vb, record.points};
    // The points are stored as seen from a, so for b the normals turn round and the two colliders
    // change places.
    Collision forB{&a, vb - va, {}};
    forB.contacts.reserve(record.points.size());
    for (const ContactPoint& p : record.points)
        forB.contacts.push_back({p.point, -p.normal, p.separation, &b, &a});

    const Ref<Collider>& refA = record.pair.a;
    const Ref<Collider>& refB = record.pair.b;
    SendToSide(a, [&](Component& c) {
        if (refB) c.OnCollisionEnter(forA);
    });
    // The callbacks on a's side may have destroyed b; the Ref shows that, while the plain
    // reference b does not.
    if (!refB) return;
    SendToSide(b, [&](Component& c) {
        if (refA) c.OnCollisionEnter(forB);
    });
}

// --- queries --------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, bool hitTriggers, const Rigidbody* ignore) const {
    const Vector3 dir = direction.normalized();
    // The end point has to be finite, so an infinite distance is cut here.
    const float length = std::min(maxDistance, Physics::kMaxQueryDistance);
    // Written as a negated test so that a NaN length is turned away along with zero and negative
    // ones.
    if (dir == Vector3::zero() || !(length > 0.0f)) return false;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + dir * length);
    RayHitCollector collector(QueryFilter{layerMask, hitTriggers, ignore});
    dynamics_->rayTest(from, to, collector);
    // On a miss, hit keeps what the caller had in it.
    if (!collector.collider) return false;
    const float fraction = collector.m_closestHitFraction;
    hit.point = ToEngine(from.lerp(to, fraction));
    hit.normal = ToEngine(collector.normal.normalized());
    // The fraction is of the whole ray: 0.25 of 40 m is 10 m.
    hit.distance = fraction * length;
    hit.collider = collector.collider;
    return true;
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                              float maxDistance, int layerMask, bool hitTriggers) const {
    const Vector3 dir = direction.normalized();
    const float length = std::min(maxDistance, Physics::kMaxQueryDistance);
    if (dir == Vector3::zero() || !(length > 0.0f) || !(radius > 0.0f)) return false;
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + dir * length));
    SweepHitCollector collector(QueryFilter{layerMask, hitTriggers, nullptr});
    dynamics_->convexSweepTest(&sphere, from, to, collector);
    if (!collector.collider) return false;
    // Comes from the collector, as the fraction alone would give the sphere's centre and not where
    // it touches.
    hit.point = ToEngine(collector.point);
    hit.normal = ToEngine(collector.normal.normalized());
    // This is how far the centre travels: a sphere of radius 1 cast straight down from 10 m above
    // flat ground gets about 9.
    hit.distance = collector.m_closestHitFraction * length;
    hit.collider = collector.collider;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   bool hitTriggers) const {
    if (!(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    // The probe is not added to the world; it lives on the stack for this one test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    OverlapCollector collector(probe, QueryFilter{layerMask, hitTriggers, nullptr});
    dynamics_->contactTest(&probe, collector);
    std::vector<Collider*> found = std::move(collector.found);
    // Sorting by id puts repeats side by side for unique and gives the order in which the
    // colliders joined, which sorting by address would not.
    std::sort(found.begin(), found.end(),
              [](const Collider* x, const Collider* y) { return x->state_.id < y->state_.id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace gw
