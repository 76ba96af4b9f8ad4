/*
 * Turns a planet by degrees per second, scaled by frame time; the default speed of 0 leaves it
 * still.
 */
#include "game/rigs/planetrotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(planetrotate) {
    t.field("speed", &planetrotate::speed);
}

void planetrotate::Update() {
    transform()->Rotate({0.0f, 0.0f, static_cast<float>(speed) * Time::deltaTime}, Space::Self);
}

} // namespace gw
