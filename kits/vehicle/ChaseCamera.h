#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace gw {

class GameObject;

// The driving camera. It follows its own target when it has one, else the kit's active player
// vehicle. The orbit angles turn it around the vehicle in the third-person view; with
// `orbitReset` on they ease back behind the vehicle once `orbitResetDelay` seconds have passed
// since the orbit was last set.
class ChaseCamera : public Component {
  public:
    enum class CameraMode { TPS = 0, FPS = 1, WHEEL = 2, TOP = 3 };

    Ref<Transform> target;
    CameraMode cameraMode = CameraMode::TPS;

    // Third-person distance and height, used when the vehicle has no VehicleCameraConfig.
    float tpsDistance = 6.0f;
    float tpsHeight = 2.0f;
    float tpsPitch = 7.0f;                     // degrees down, on top of orbitY
    Vector3 fpsOffset = {0.0f, 1.6f, 0.6f};    // the driver's eye, in the vehicle's space
    Vector3 wheelOffset = {1.4f, 0.45f, 1.2f}; // beside the front right wheel
    float topHeight = 18.0f;

    float orbitX = 0.0f; // degrees around the vehicle's up axis
    float orbitY = 0.0f; // degrees of elevation
    bool orbitReset = false;
    float orbitResetDelay = 2.0f; // seconds
    float orbitResetSpeed = 2.0f; // fraction of the remaining angle per second
    float orbitResetTimer = 0.0f; // seconds since the orbit was last set

    void SetTarget(GameObject* vehicle);
    void RemoveTarget();
    void SetOrbitPosition(float x, float y);
    // The vehicle followed this frame: the own target, else the active player vehicle.
    Transform* CurrentTarget() const;

    void LateUpdate() override;

  private:
    void EaseOrbitBack(float deltaTime);
    void PlaceBehind(const Transform& vehicle);
};

} // namespace gw
