/*
 * Handles the forklift's arrival at the drop-off: it freezes the body, cancels a pending lift,
 * changes the camera and the on-screen controls, and snaps the forklift into place. It reaches the
 * pick-up and drop-off components through their static instances, and skips either step when that
 * instance is absent.
 */
#include "game/hauling/Camswitchfinal.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/hauling/ForkLifterFinal.h"
#include "game/hauling/ForkLifterPickups.h"
#include "game/hauling/ForkliftParts.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(Camswitchfinal) {
    t.field("cam", &Camswitchfinal::cam)
        .field("vktcamera", &Camswitchfinal::vktcamera)
        .field("player", &Camswitchfinal::player)
        .op("kinematicfalse", &Camswitchfinal::kinematicfalse);
}

void Camswitchfinal::Awake() {
    Instance = this;
}

void Camswitchfinal::Start() {
    SetShown(cam, false);
}

void Camswitchfinal::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    Debug::Log("camswitchfinal");
    ForkliftParts::SetKinematic(player.get(), true);
    // Held in the bay, the forks are for setting the load down: the pick-up is over whatever the
    // lift keys are doing.
    if (ForkLifterPickups* pickup = ForkLifterPickups::instance.get()) pickup->liftPending = false;
    SetShown(cam, true);
    ForkliftParts::SetCameraEnabled(vktcamera.get(), false);
    // The driving canvas goes and the fork controls and hand hint come up before buttons() runs,
    // so that call finds them already switched.
    if (ForkLifterFinal* dropOff = ForkLifterFinal::instance.get()) {
        SetShown(dropOff->vkt_canvas, false);
        SetShown(dropOff->Forklifter_controls, true);
        SetShown(dropOff->lowerhand, true);
        dropOff->buttons();
    }
    ForkliftParts::DisableBoxCollider(gameObject());
    ForkliftParts::SnapTo(player.get(), *transform());
}

// Nothing in this class schedules the release, unlike the timed hold in Camswitch; the forklift
// stays kinematic until this is called from elsewhere.
void Camswitchfinal::kinematicfalse() {
    ForkliftParts::SetKinematic(player.get(), false);
}

} // namespace gw
