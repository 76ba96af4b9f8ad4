/*
 * Hands out an object's materials by index: the shared one, or a private copy made at the first
 * request and kept in own_. An index out of range gives null.
 */
#include "engine/scene/MeshMaterials.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(MeshMaterials) {
    t.field("materials", &MeshMaterials::materials);
}

void MeshMaterials::Awake() {
    for (Material& m : materials)
        m.Bind();
    own_.assign(materials.size(), nullptr);
}

Material* MeshMaterials::sharedMaterial(int index) {
    if (index < 0 || index >= count()) return nullptr;
    return &materials[static_cast<size_t>(index)];
}

Material* MeshMaterials::material(int index) {
    if (index < 0 || index >= count()) return nullptr;
    // A materials list of changed length drops every own copy, so pointers handed out by earlier
    // calls end here.
    if (own_.size() != materials.size()) own_.assign(materials.size(), nullptr);
    auto& mine = own_[static_cast<size_t>(index)];
    if (!mine) mine = std::make_shared<Material>(materials[static_cast<size_t>(index)]);
    return mine.get();
}

const Material* MeshMaterials::shown(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    const auto i = static_cast<size_t>(index);
    return i < own_.size() && own_[i] ? own_[i].get() : &materials[i];
}

} // namespace gw
