/*
 * Entry by the Player freezes the forklift, swaps cameras and moves it onto this object's
 * transform; a timer then releases the physics. The close-up camera stays on after that release,
 * since nothing here switches back.
 */
#include "game/hauling/Camswitch.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/hauling/ForkliftParts.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(Camswitch) {
    t.field("cam", &Camswitch::cam)
        .field("vktcamera", &Camswitch::vktcamera)
        .field("player", &Camswitch::player)
        .op("kinematicfalse", &Camswitch::kinematicfalse);
}

void Camswitch::Awake() {
    Instance = this;
}

void Camswitch::Start() {
    SetShown(cam, false);
}

void Camswitch::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    ForkliftParts::SetKinematic(player.get(), true);
    SetShown(cam, true);
    ForkliftParts::SetCameraEnabled(vktcamera.get(), false);
    Invoke("kinematicfalse", kHold);
    // Disabling this volume's own collider is what keeps the forklift, now resting on it, from
    // triggering the sequence again.
    ForkliftParts::DisableBoxCollider(gameObject());
    ForkliftParts::SnapTo(player.get(), *transform());
}

void Camswitch::kinematicfalse() {
    ForkliftParts::SetKinematic(player.get(), false);
}

} // namespace gw
