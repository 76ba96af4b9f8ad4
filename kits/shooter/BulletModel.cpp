/*
 * Registers the bullet's light reference with the type registry by name.
 */
#include "kits/shooter/BulletModel.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(BulletModel) {
    t.field("lightObject", &BulletModel::lightObject);
}

} // namespace gw
