/*
 * Detaches the load from its parent the first time the active vehicle is seen reversing, and shows
 * backmesh in its place. Start decides whether this object takes part at all, and FixedUpdate then
 * polls the vehicle kit until the drop happens.
 */
#include "game/earthmoving/parentTrigger.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"

namespace gw {

void parentTrigger::Start() {
    const VehicleController* loader = WheelLoader ? WheelLoader->GetComponent<VehicleController>() : nullptr;
    // Sampled once, so a later change of canControl on the loader has no effect here.
    controable = loader && loader->canControl;
}

void parentTrigger::FixedUpdate() {
    if (nullparent || !controable) return;
    const VehicleSceneManager* kit = VehicleSceneManager::Instance();
    const VehicleController* vehicle = kit ? kit->activePlayerVehicle() : nullptr;
    if (!vehicle) return;
    speed = static_cast<int>(vehicle->speed);
    direction = vehicle->direction;
    // The cast to int drops the fraction, so reversing at 0.9 still reads as 0 and the load stays
    // on.
    if (direction == -1 && speed > 0) {
        nullparent = true;
        transform()->SetParent(nullptr, true);
        if (backmesh) backmesh->SetActive(true);
    }
}

GW_COMPONENT(parentTrigger) {
    t.field("WheelLoader", &parentTrigger::WheelLoader)
        .field("backmesh", &parentTrigger::backmesh)
        .field("speed", &parentTrigger::speed)
        .field("direction", &parentTrigger::direction)
        .field("controable", &parentTrigger::controable)
        .field("nullparent", &parentTrigger::nullparent);
}

} // namespace gw
