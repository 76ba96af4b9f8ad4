/*
 * Registers the damage interface with the type registry, with no fields.
 */
#include "kits/shooter/DamageReceiver.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(DamageReceiver) {}

} // namespace gw
