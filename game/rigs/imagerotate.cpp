/*
 * Turns a picture by its speed times the frame time: speed 90 over 0.02 seconds gives 1.8 degrees.
 */
#include "game/rigs/imagerotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(imagerotate) {
    t.field("speed", &imagerotate::speed);
}

void imagerotate::Update() {
    transform()->Rotate({0.0f, 0.0f, static_cast<float>(speed) * Time::deltaTime}, Space::Self);
}

} // namespace gw
