/*
 * Blends two marker positions into a placement, weighted by frame time in up and by the running
 * clock in down.
 */
#include "game/earthmoving/check.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace gw {

void check::Update() {
    if (manage) up();
}

void check::up() {
    Debug::Log("Up");
    manage = true;
    if (!startpos || !endpos) return;
    // A 0.02 s frame gives weight 0.1, a tenth of the way to endpos; the cap stops frames longer
    // than 0.2 s from overshooting it.
    transform()->set_position(
        Vector3::Lerp(startpos->position(), endpos->position(), std::min(1.0f, 5.0f * Time::deltaTime)));
}

void check::down() {
    Debug::Log("down");
    if (!startpos || !endpos) return;
    transform()->set_position(
        Vector3::Lerp(endpos->position(), startpos->position(), std::min(1.0f, Time::time)));
}

GW_COMPONENT(check) {
    t.field("startpos", &check::startpos)
        .field("endpos", &check::endpos)
        .field("manage", &check::manage)
        .op("up", &check::up)
        .op("down", &check::down);
}

} // namespace gw
