#pragma once
#include <string>

#include "engine/core/Component.h"

namespace gw {

class GameObject;
class Material;

// Shatters its object into loose triangles the moment it starts: each triangle of each sub-mesh
// becomes a two-sided shard with the sub-mesh's material, thrown out by an explosion at the
// object and set spinning; the shards vanish after a second, the object at once.
class ExplodeMesh : public Component {
  public:
    static constexpr float kExplosionForce = 100.0f;
    static constexpr float kExplosionRadius = 100.0f;
    static constexpr float kShardLife = 1.0f;

    void Start() override;
};

} // namespace gw
