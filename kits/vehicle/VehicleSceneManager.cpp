#include "kits/vehicle/VehicleSceneManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "kits/vehicle/ShowcaseCamera.h"
#include "kits/vehicle/VehicleController.h"

namespace gw {

GW_COMPONENT(VehicleSceneManager) {
    t.field("showcaseCamera", &VehicleSceneManager::showcaseCamera)
        .field("drivingCanvas", &VehicleSceneManager::drivingCanvas);
}

void VehicleSceneManager::Awake() {
    if (!instance_) instance_ = this;
    // The showcase camera is often switched off between missions; look for it inactive too.
    if (!showcaseCamera)
        if (World* world = World::CurrentOrNull())
            showcaseCamera = world->FindObjectOfType<ShowcaseCamera>(true);
}

VehicleController* VehicleSceneManager::activePlayerVehicle() const {
    const ShowcaseCamera* showcase = showcaseCamera.get();
    const Transform* focus = showcase ? showcase->target.get() : nullptr;
    // The camera may aim at a point placed on the vehicle rather than at its root.
    return focus ? focus->gameObject()->GetComponentInParent<VehicleController>() : nullptr;
}

bool VehicleSceneManager::drivingCanvasShown() const {
    const GameObject* canvas = drivingCanvas.get();
    return canvas && canvas->activeInHierarchy();
}

} // namespace gw
