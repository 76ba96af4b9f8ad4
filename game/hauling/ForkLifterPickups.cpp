/*
 * Starts a lift when a collider tagged Pickup enters, freezing the forklift and swapping the
 * driving controls for the lift controls. ForkController finds this zone through the static
 * instance, reads liftPending there, and swaps the controls back in EndPickup.
 */
#include "game/hauling/ForkLifterPickups.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/hauling/ForkliftParts.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(ForkLifterPickups) {
    using F = ForkLifterPickups;
    t.field("sack", &F::sack)
        .field("forklifter", &F::forklifter)
        .field("vkt_canvas", &F::vkt_canvas)
        .field("Forklifter_controls", &F::Forklifter_controls)
        .field("finaldest", &F::finaldest)
        .field("upperhand", &F::upperhand)
        .field("down_Button1", &F::down_Button1)
        .field("down_button2", &F::down_button2);
}

void ForkLifterPickups::Awake() {
    instance = this;
}

void ForkLifterPickups::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Pickup")) return;
    ForkliftParts::SetKinematic(forklifter.get(), true);
    Debug::Log("Triggered");
    // Without this flag ForkController would still raise the carriage but never call EndPickup, so
    // the driving controls would not come back from there.
    liftPending = true;
    gameObject()->SetActive(false);
    SetShown(sack, true);
    SetShown(vkt_canvas, false);
    SetShown(Forklifter_controls, true);
    SetShown(upperhand, true);
    SetShown(down_Button1, true);
    SetShown(down_button2, false);
}

} // namespace gw
