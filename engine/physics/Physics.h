#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace gw {

class Collider;

// The game's entry to physics queries and settings. Queries go to the PhysicsWorld of the
// current World and see the poses of the last step (static colliders moved since then are
// picked up at the next step). Settings are process-wide, as in the engine: the layer collision
// matrix, gravity and whether queries hit triggers.
class Physics {
  public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // Infinite distances are cut at this many metres, far beyond any level.
    static constexpr float kMaxQueryDistance = 100000.0f;

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Sweeps a sphere of `radius` from origin along direction; the hit point is where it touches.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    // Colliders overlapping the sphere, in the order they joined the physics world.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers);

    // Layers 0..31. Ignored pairs neither collide nor trigger; existing contacts end.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool LayersCollide(int layer1, int layer2);
    // Bumped by every change to the matrix, so physics worlds know to refilter their pairs.
    static std::uint64_t layerMatrixVersion() { return matrixVersion_; }

    static Vector3 gravity() { return gravity_; }
    static void set_gravity(Vector3 g) { gravity_ = g; }

    static inline bool queriesHitTriggers = true;

  private:
    static inline std::uint32_t ignored_[32] = {};
    static inline std::uint64_t matrixVersion_ = 0;
    static inline Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

} // namespace gw
