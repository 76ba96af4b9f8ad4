#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Material.h"

namespace gw {

// The materials an object's surface is drawn with, one per sub-mesh. The shared ones are what
// the scene gave; asking for an own material makes this object a copy it may change (scroll,
// tint) without touching others. Both keep the same textures.
class MeshMaterials : public Component {
  public:
    std::vector<Material> materials;

    MeshMaterials() = default;
    // A copied object starts with no own materials of its own yet.
    MeshMaterials(const MeshMaterials& other) : Component(other), materials(other.materials) {}

    void Awake() override;

    int count() const { return static_cast<int>(materials.size()); }
    Material* sharedMaterial(int index = 0);
    Material* material(int index = 0);
    // What the surface shows: the own material once there is one, else the shared one.
    const Material* shown(int index = 0) const;

  private:
    std::vector<std::shared_ptr<Material>> own_;
};

} // namespace gw
