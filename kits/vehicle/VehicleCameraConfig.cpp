/*
 * Registers the two per-vehicle values that ChaseCamera prefers over its own.
 */
#include "kits/vehicle/VehicleCameraConfig.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(VehicleCameraConfig) {
    t.field("distance", &VehicleCameraConfig::distance).field("height", &VehicleCameraConfig::height);
}

} // namespace gw
