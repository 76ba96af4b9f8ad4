/*
 * Gives the game free functions over the vehicle kit's components, so callers deal only in game
 * objects and transforms. Components are looked up afresh on a call, mostly through On, and no
 * pointer to them is kept here. Separately, a static initialiser points the driving buttons at two
 * of the game's own globals.
 */
#include "game/level/VehicleKitLink.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/GlobalScripts.h"
#include "kits/vehicle/ChaseCamera.h"
#include "kits/vehicle/DrivingButtons.h"
#include "kits/vehicle/ShowcaseCamera.h"
#include "kits/vehicle/VehicleCameraConfig.h"
#include "kits/vehicle/VehicleController.h"

namespace gw::VehicleKitLink {
namespace {
// The driving buttons remember a control type only during road driving; both values are the game's.
[[maybe_unused]] const bool wired = [] {
    // Stores addresses rather than values, so later changes to either global are visible through
    // them. The initialiser runs for this side effect alone; the bool only gives it something to
    // initialise.
    DrivingButtons::roadDriving = &GlobalScripts::OnVKT;
    DrivingButtons::storedSetting = &GlobalScripts::DriveSetting;
    return true;
}();

// Turns a null object and a missing component into the same null, so callers get by with one test.
template <class T> T* On(GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}
} // namespace

void SetCanControl(GameObject* machine, bool value) {
    if (auto* v = On<VehicleController>(machine)) v->canControl = value;
}
void SetTopSpeed(GameObject* machine, float value) {
    if (auto* v = On<VehicleController>(machine)) v->maxspeed = value;
}
void SetBrakeTorque(GameObject* machine, float value) {
    if (auto* v = On<VehicleController>(machine)) v->brakeTorque = value;
}
void SetBrakeInput(GameObject* machine, float value) {
    if (auto* v = On<VehicleController>(machine)) v->brakeInput = value;
}
void SetEngineVolume(GameObject* machine, float value) {
    if (auto* v = On<VehicleController>(machine)) v->maxEngineSoundVolume = value;
}
void ToggleEngine(GameObject* machine) {
    if (auto* v = On<VehicleController>(machine)) v->KillOrStartEngine();
}
void SetCameraDistance(GameObject* machine, float value) {
    if (auto* c = On<VehicleCameraConfig>(machine)) c->distance = value;
}

void Place(GameObject* machine, Vector3 position, Quaternion rotation) {
    if (!machine) return;
    machine->transform()->SetPositionAndRotation(position, rotation);
    if (auto* body = machine->GetComponent<Rigidbody>()) {
        // Without this the body would carry its old speed and spin on from the new pose.
        body->set_velocity(Vector3::zero());
        body->set_angularVelocity(Vector3::zero());
    }
}

void ChaseTarget(GameObject* cameraObject, GameObject* machine) {
    if (auto* c = On<ChaseCamera>(cameraObject)) c->SetTarget(machine);
}
void RemoveChaseTarget(GameObject* cameraObject) {
    if (auto* c = On<ChaseCamera>(cameraObject)) c->RemoveTarget();
}
void SetWheelView(GameObject* cameraObject) {
    if (auto* c = On<ChaseCamera>(cameraObject)) c->cameraMode = ChaseCamera::CameraMode::WHEEL;
}
void SetOrbit(GameObject* cameraObject, float horizontal, float vertical) {
    if (auto* c = On<ChaseCamera>(cameraObject)) c->SetOrbitPosition(horizontal, vertical);
}
void ShowcaseTarget(GameObject* cameraObject, Transform* target) {
    if (auto* s = On<ShowcaseCamera>(cameraObject)) s->target = target;
}
// Null can mean no object, no showcase camera or no target; the caller cannot tell which.
Transform* ShowcaseTargetOf(GameObject* cameraObject) {
    auto* s = On<ShowcaseCamera>(cameraObject);
    return s ? s->target.get() : nullptr;
}
void EnableShowcase(GameObject* cameraObject) {
    if (auto* s = On<ShowcaseCamera>(cameraObject)) s->set_enabled(true);
}
// Each step finds its own component, so an object with only one of the two cameras still gets the
// steps meant for it.
void HandOverCamera(GameObject* cameraObject) {
    SetWheelView(cameraObject);
    EnableShowcase(cameraObject);
    RemoveChaseTarget(cameraObject);
}

void SelectControlType(GameObject* drivingCanvas, int type) {
    if (auto* b = On<DrivingButtons>(drivingCanvas)) b->SetControlType(type);
}

} // namespace gw::VehicleKitLink
