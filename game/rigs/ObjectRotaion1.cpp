/*
 * Spins an object at a steady rate: a frame of 0.02 seconds turns it 1 degree.
 */
#include "game/rigs/ObjectRotaion1.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(ObjectRotaion1) {}

void ObjectRotaion1::Update() {
    transform()->Rotate({0.0f, kDegreesPerSecond * Time::deltaTime, 0.0f}, Space::Self);
}

} // namespace gw
