/*
 * Spins an object ever faster, counting frames rather than seconds: the turns are 0, 30, 60
 * degrees.
 */
#include "game/rigs/ObjectRotaion.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(ObjectRotaion) {}

void ObjectRotaion::Update() {
    transform()->Rotate({0.0f, 0.0f, rotation_}, Space::Self);
    rotation_ += kWindUp;
}

} // namespace gw
