#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderPair.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace gw {

class BoxGroundContact;
class Collider;
class Rigidbody;
class World;

// The Bullet world of one engine World. Make it right after the World (the app keeps one next to
// its World; tests write `World world; PhysicsWorld physics(world);`): the constructor installs
// World::onPhysicsStep and takes in every collider and rigidbody already enabled; the destructor
// removes the hook and lets go of every Bullet object (the components stay, detached).
//
// Each fixed step: settings and poses changed by code since the last step are handed to Bullet,
// Bullet steps once, dynamic bodies write their poses back to their Transforms, then the
// touching pairs are collected, de-duplicated and compared with the previous step's, and
// OnTriggerEnter / OnTriggerExit / OnCollisionEnter are sent on the main thread. A collider that
// is disabled, deactivated or destroyed ends its trigger pairs at once: both sides get their exit
// right then, exactly once (when that happens inside a contact callback, right after the
// callback being sent has reached both sides, so no exit ever overtakes its enter).
class PhysicsWorld {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Of(const World& world);
    // The physics world of World::CurrentOrNull(), if it has one.
    static PhysicsWorld* Current();

    void Step(float dt);

    // For kits that drive Bullet directly (actions such as a btRaycastVehicle run inside Step).
    btDiscreteDynamicsWorld* dynamicsWorld() const { return dynamics_.get(); }

    // `ignore` leaves out one body's own colliders (a vehicle probing the ground under itself).
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 bool hitTriggers, const Rigidbody* ignore = nullptr) const;
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                    int layerMask, bool hitTriggers) const;
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) const;

    // Component plumbing: colliders and rigidbodies join on OnEnable and leave on OnDisable.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // Whether two Bullet objects may touch at all: layers, triggers and bodies, as the engine rules.
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

  private:
    friend class Collider;
    friend class Rigidbody;
    template <class T> void TakeInEnabled(const World& world);
    // Lets go of a component being destroyed without having been disabled; nothing is sent.
    void Forget(Collider& collider);
    Rigidbody* FindBody(const Collider& collider) const;
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    void RebuildCompound(Rigidbody& body);
    // A part's pose relative to its body, from the local transforms between them.
    static void PartPose(const Rigidbody& body, const Collider& part, Vector3& position,
                         Quaternion& rotation);
    void ApplyMass(Rigidbody& body, bool wasKinematic);
    bool ApplySettings(Rigidbody& body, float dt);
    void Readd(btCollisionObject& object);
    void ReaddAll();
    void ReattachColliders(const Rigidbody& body);
    void RefreshContactsIn(const Collider& surface, const Bounds& area);

    void SyncSettings();
    void SyncColliders();
    void SyncBodies(float dt);
    void SyncParts(Rigidbody& body);
    void SyncBodyPose(Rigidbody& body);
    void WriteBack();
    // Sends to sleep a body lying on still ground that has stayed put for a while, though never
    // quite still.
    void Settle(float dt);
    void CollectContacts(std::vector<ColliderPair>& triggers, std::vector<ContactRecord>& contacts) const;
    void DispatchTriggers(std::vector<ColliderPair> overlapping);
    void DispatchCollisions(std::vector<ContactRecord> contacts);
    void SendTrigger(const ColliderPair& pair, bool enter);
    void SendEndedPairs();
    void SendCollision(const ContactRecord& record);

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<BoxGroundContact> boxGround_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    PairTracker triggers_;
    PairTracker collisions_;
    std::vector<ColliderPair> endedPairs_; // trigger pairs ended by a collider leaving, not yet told
    int sending_ = 0;                      // depth of contact callbacks being sent
    std::uint64_t nextId_ = 0;
    std::uint64_t matrixVersion_ = 0;
    Vector3 gravity_;
};

} // namespace gw
