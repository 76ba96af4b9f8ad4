/*
 * Registers the renderer component with the four fields scene data can set, by the names given
 * here.
 */
#include "engine/scene/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(MeshRenderer) {
    t.field("primitive", &MeshRenderer::primitive)
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("castShadows", &MeshRenderer::castShadows);
}

} // namespace gw
