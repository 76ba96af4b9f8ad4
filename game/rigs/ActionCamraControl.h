#pragma once
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace gw {

// The kill camera: a killing shot from further than 8 units all but stops time, sends a bullet
// model from the muzzle to the hit point and chases it from close behind; on arrival the
// head-shot or body-shot banner and the impact appear, time runs at a fifth of normal speed, and
// two game seconds later the camera switches off again.
class ActionCamraControl : public Component {
  public:
    Ref<Camera> Maincam;
    Ref<Camera> Actioncam;
    Ref<GameObject> bullet;
    Ref<GameObject> Partical;
    Ref<GameObject> headshot;
    Ref<GameObject> bodyshot;
    std::vector<Ref<GameObject>> bullets;
    bool shoot = false;
    Vector3 end;
    Vector3 Direction;
    RaycastHit Hit;
    bool Onetime = false;
    bool ckeckonetime = false;
    bool HeadShot = false;
    float temp = 0.0f;
    float temp1 = 0.0f;
    Ref<Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float X = 0.0f;
    Ref<GameObject> temptargrt;

    static constexpr float kShortestShot = 8.0f;
    static constexpr float kLaunchTimeScale = 0.00002f;
    static constexpr float kFlightTimeScale = 0.0001f;
    static constexpr float kArrivalTimeScale = 0.2f;
    static constexpr float kLaunchFixedStep = 0.0000001f;
    static constexpr float kNormalFixedStep = 0.02f;
    static constexpr float kLongShot = 40.0f;
    static constexpr float kBulletSpeed = 70.0f;
    static constexpr float kShowFor = 2.0f;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void setbullet(GameObject* bullet_clone, Vector3 origin, const RaycastHit& hit, Vector3 directionArg,
                   bool headshot);
    void CameraSwitch(Ref<Transform> setcam, float setdistance, float setheight);
    void back();

  private:
    void Fly();
    void Arrive();
    void Chase();
};

} // namespace gw
