/*
 * Registers the mesh component and its one serialised field, "mesh".
 */
#include "engine/scene/MeshFilter.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(MeshFilter) {
    t.field("mesh", &MeshFilter::mesh);
}

} // namespace gw
