/*
 * Registers the five scattering settings under their field names; the component adds no behaviour
 * to them.
 */
#include "game/earthmoving/TerrainRand.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(TerrainRand) {
    t.field("scatter", &TerrainRand::scatter)
        .field("count", &TerrainRand::count)
        .field("randomRotationX", &TerrainRand::randomRotationX)
        .field("randomRotationY", &TerrainRand::randomRotationY)
        .field("randomRotationZ", &TerrainRand::randomRotationZ);
}

} // namespace gw
