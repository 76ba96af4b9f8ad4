#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

class GameObject;
class Transform;

// What the game asks of the vehicle kit, by role, in one place: the machines' controllers, the
// kit camera object's chase and showcase cameras, and the driving buttons. Every call accepts a
// missing object or component and then does nothing.
namespace VehicleKitLink {
void SetCanControl(GameObject* machine, bool value);
void SetTopSpeed(GameObject* machine, float value);
void SetBrakeTorque(GameObject* machine, float value);
void SetBrakeInput(GameObject* machine, float value);
void SetEngineVolume(GameObject* machine, float value);
void ToggleEngine(GameObject* machine);
void SetCameraDistance(GameObject* machine, float value);
// Moves a machine to a pose and stops it there.
void Place(GameObject* machine, Vector3 position, Quaternion rotation);

void ChaseTarget(GameObject* cameraObject, GameObject* machine);
void RemoveChaseTarget(GameObject* cameraObject);
void SetWheelView(GameObject* cameraObject);
void SetOrbit(GameObject* cameraObject, float horizontal, float vertical);
void ShowcaseTarget(GameObject* cameraObject, Transform* target);
Transform* ShowcaseTargetOf(GameObject* cameraObject);
void EnableShowcase(GameObject* cameraObject);
// The camera hand-over at the end of a loading mission: wheel view, showcase on, chase target cleared.
void HandOverCamera(GameObject* cameraObject);

void SelectControlType(GameObject* drivingCanvas, int type);
} // namespace VehicleKitLink

} // namespace gw
