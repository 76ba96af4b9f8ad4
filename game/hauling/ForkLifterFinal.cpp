/*
 * Completes the delivery when a collider tagged Pickup enters: the forklift is released, the zone
 * hides itself, one sack object replaces the other, and the driving view and controls return. The
 * cameras belong to Camswitchfinal and are reached through its Instance, so that part is skipped
 * when no such bay exists. The buttons method is separate and touches nothing but the lift
 * buttons.
 */
#include "game/hauling/ForkLifterFinal.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/hauling/Camswitchfinal.h"
#include "game/hauling/ForkliftParts.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(ForkLifterFinal) {
    using F = ForkLifterFinal;
    t.field("sack", &F::sack)
        .field("sack1", &F::sack1)
        .field("forklifter", &F::forklifter)
        .field("vkt_canvas", &F::vkt_canvas)
        .field("Forklifter_controls", &F::Forklifter_controls)
        .field("finalpoint", &F::finalpoint)
        .field("lowerhand", &F::lowerhand)
        .field("downbutton1", &F::downbutton1)
        .field("downbutton2", &F::downbutton2)
        .field("upbutton1", &F::upbutton1)
        .field("upbutton2", &F::upbutton2)
        .op("buttons", &F::buttons);
}

void ForkLifterFinal::Awake() {
    instance = this;
}

// Each button is a pair of objects of which one is shown, so both halves of a pair must be
// switched together.
void ForkLifterFinal::buttons() {
    SetShown(downbutton1, true);
    SetShown(upbutton2, true);
    SetShown(downbutton2, false);
    SetShown(upbutton1, false);
}

void ForkLifterFinal::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Pickup")) return;
    Debug::Log("camswitchfinal");
    ForkliftParts::SetKinematic(forklifter.get(), false);
    Debug::Log("Triggeredfgfgfgfg");
    // Hiding the zone's own object does not end this method; the steps below still run.
    gameObject()->SetActive(false);
    SetShown(finalpoint, true);
    SetShown(sack, true);
    SetShown(sack1, false);
    if (Camswitchfinal* bay = Camswitchfinal::Instance.get()) {
        SetShown(bay->cam, false);
        ForkliftParts::SetCameraEnabled(bay->vktcamera.get(), true);
    }
    SetShown(vkt_canvas, true);
    SetShown(Forklifter_controls, false);
    SetShown(lowerhand, false);
}

} // namespace gw
