/*
 * Scrolls the texture of the object it sits on from the active player vehicle's speed, its
 * direction and the game clock. Start decides once whether the track may run, from the Excavator's
 * controller; FixedUpdate then reads the vehicle from the scene manager, which need not be the
 * same machine.
 */
#include "game/earthmoving/ExcavatorChainRotation.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/scene/MeshMaterials.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"

namespace gw {

GW_COMPONENT(ExcavatorChainRotation) {
    using E = ExcavatorChainRotation;
    t.field("Excavator", &E::Excavator)
        .field("forward", &E::forward)
        .field("backward", &E::backward)
        .field("speed", &E::speed)
        .field("direction", &E::direction)
        .field("controable", &E::controable);
}

namespace {
constexpr float kSpeedShare = 0.1f;
constexpr float kSteps = 10.0f;
constexpr float kHalf = 0.5f;
} // namespace

void ExcavatorChainRotation::Start() {
    GameObject* machine = Excavator.get();
    const VehicleController* controller = machine ? machine->GetComponent<VehicleController>() : nullptr;
    // Read once: a later change of canControl on the controller does not reach this copy.
    controable = controller && controller->canControl;
}

void ExcavatorChainRotation::FixedUpdate() {
    if (!controable) return;
    VehicleSceneManager* kit = VehicleSceneManager::Instance();
    const VehicleController* vehicle = kit ? kit->activePlayerVehicle() : nullptr;
    if (!vehicle) return;
    // The cast drops the fraction, so a speed of 0.9 counts as standing still.
    speed = static_cast<int>(vehicle->speed);
    direction = vehicle->direction;
    if (speed <= 0) return;
    temp = (-static_cast<float>(direction) * kSpeedShare) * static_cast<float>(speed) * Time::time;
    mult = kSteps;
    // With direction 1, speed 5 and time 12.34, temp is -6.17; it rounds to -6.2 and is halved to
    // an offset of -3.1.
    roundtemp = Mathf::Round(temp * kSteps) / mult * kHalf;
    if (auto* surface = GetComponent<MeshMaterials>())
        if (Material* own = surface->material())
            own->SetTextureOffset(Material::kMainTexture, {0.0f, roundtemp});
}

} // namespace gw
