/*
 * Hands its points to a route machine after a delay and aims a guide arrow at the last one,
 * skipping whichever of the two is unset.
 */
#include "game/hauling/WayPointRoute.h"

#include "engine/core/TypeRegistry.h"
#include "game/hauling/DirectionalArrow.h"
#include "game/hauling/WayPointSystem.h"

namespace gw {

GW_COMPONENT(WayPointRoute) {
    t.field("system", &WayPointRoute::system)
        .field("arrow", &WayPointRoute::arrow)
        .field("points", &WayPointRoute::points)
        .field("delay", &WayPointRoute::delay)
        .op("Guide", &WayPointRoute::Guide);
}

void WayPointRoute::Start() {
    // Called by name, so the string must match the op registered above.
    Invoke("Guide", delay);
}

void WayPointRoute::Guide() {
    if (WayPointSystem* machine = system.get()) machine->FollowRoute(points);
    // The empty test must precede back(), which is undefined on an empty vector.
    if (DirectionalArrow* guide = arrow.get(); guide && !points.empty() && points.back())
        guide->UpdateTarget(points.back().get());
}

} // namespace gw
