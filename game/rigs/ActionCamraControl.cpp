/*
 * Plays one shot in slow motion, in stages chosen by the bullet's remaining distance, temp.
 * setbullet spawns the bullet, slows the clock and sets the shot's flags; Update then moves the
 * bullet with Fly, adjusts time scale and yaw offset X, and calls Arrive once less than one unit
 * is left. Arrive schedules back, which ends the shot. Chase runs in LateUpdate and follows
 * whatever target points to, first the bullet and later the marker temptargrt. Time scale and
 * fixed step are global, so changes here reach the whole game.
 */
#include "game/rigs/ActionCamraControl.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/shell/Shown.h"
#include "game/shell/SideModeLink.h"
#include "game/shell/TextForms.h"
#include "game/sidemodes/CharacterDamage.h"
#include "game/sidemodes/DestroyObject1.h"
#include "kits/shooter/BulletModel.h"
#include "kits/uitween/PositionTween.h"
#include "kits/uitween/ScaleTween.h"

namespace gw {

GW_COMPONENT(ActionCamraControl) {
    using A = ActionCamraControl;
    t.field("Maincam", &A::Maincam)
        .field("Actioncam", &A::Actioncam)
        .field("bullet", &A::bullet)
        .field("Partical", &A::Partical)
        .field("headshot", &A::headshot)
        .field("bodyshot", &A::bodyshot)
        .field("bullets", &A::bullets)
        .field("shoot", &A::shoot)
        .field("end", &A::end)
        .field("Direction", &A::Direction)
        .field("Onetime", &A::Onetime)
        .field("ckeckonetime", &A::ckeckonetime)
        .field("HeadShot", &A::HeadShot)
        .field("temp", &A::temp)
        .field("temp1", &A::temp1)
        .field("target", &A::target)
        .field("distance", &A::distance)
        .field("height", &A::height)
        .field("heightDamping", &A::heightDamping)
        .field("rotationDamping", &A::rotationDamping)
        .field("X", &A::X)
        .field("temptargrt", &A::temptargrt)
        .op("CameraSwitch", &A::CameraSwitch)
        .op("back", &A::back);
}

namespace {
constexpr float kNearTarget = 7.0f;
constexpr float kArrived = 1.0f;
constexpr float kLongShotSwing = 80.0f;
constexpr float kSwingStep = 20.0f;
constexpr float kShortShotSwing = 40.0f;
constexpr float kLaunchDistance = 0.3f;
constexpr float kLaunchHeight = 0.03f;
constexpr float kArrivedDistance = 6.0f;

// A banner goes back to waiting with its tweens armed, so it springs in the next time it shows.
void Rearm(GameObject* banner) {
    if (!banner) return;
    if (auto* scale = banner->GetComponent<ScaleTween>()) scale->set_enabled(true);
    if (auto* move = banner->GetComponent<PositionTween>()) move->set_enabled(true);
    banner->SetActive(false);
}
} // namespace

void ActionCamraControl::Awake() {
    // The bullet-hit flag re-arms on the objectives' schedule, a few seconds after each kill.
    SideModeLink::rearmBulletHitCheck = [] { CharacterDamage::alive = true; };
    if (!Maincam)
        if (GameObject* main = World::Current().FindWithTag("MainCamera"))
            Maincam = main->GetComponent<Camera>();
    if (!Actioncam) {
        Actioncam = GetComponent<Camera>();
        if (Actioncam) Actioncam->set_enabled(false);
    }
    temptargrt = World::Current().CreateGameObject("temptargrt");
}

void ActionCamraControl::setbullet(GameObject*, Vector3 origin, const RaycastHit& hit, Vector3 directionArg,
                                   bool headshotArg) {
    Hit = hit;
    end = hit.point;
    Direction = directionArg;
    CharacterDamage::actioncam = false;
    HeadShot = headshotArg;
    // A shot of exactly 8 units still gets the camera. The hit is stored before this test, and
    // actioncam stays false for shorter shots.
    if (Vector3::Distance(origin, end) < kShortestShot) return;

    Time::timeScale = kLaunchTimeScale;
    const Quaternion heading = Quaternion::Euler(directionArg);
    GameObject* model = bullets.empty() || !bullets[0] ? nullptr : bullets[0].get();
    if (!model) return;
    GameObject* flying = World::Current().Instantiate(*model, origin, heading);
    flying->SetActive(true);
    bullet = flying;
    if (GameObject* marker = temptargrt.get()) marker->transform()->SetPositionAndRotation(end, heading);
    flying->transform()->LookAt(hit.point);
    Debug::Log(" Hit Point" + TextForms::Of(hit.point));

    // The bullet is still at the muzzle, so this is the shot's full length; Update compares temp
    // with it.
    temp1 = Vector3::Distance(end, flying->transform()->position());
    target = flying->transform();
    distance = kLaunchDistance;
    height = kLaunchHeight;
    transform()->set_position(flying->transform()->position());
    if (Camera* cam = Actioncam.get()) cam->set_enabled(true);
    shoot = Onetime = ckeckonetime = true;
    CharacterDamage::actioncam = true;
    // At the launch scale the normal step of 0.02 would come due once in 1000 real seconds.
    Time::fixedDeltaTime = kLaunchFixedStep;
    X = temp1 > kLongShot ? kLongShotSwing : 0.0f;
}

void ActionCamraControl::CameraSwitch(Ref<Transform> setcam, float setdistance, float setheight) {
    target = setcam;
    distance = setdistance;
    height = setheight;
}

void ActionCamraControl::Update() {
    if (!shoot || !bullet) return;
    // Goes first, since temp still holds the previous shot's last distance until Fly measures
    // again.
    Fly();
    // Covers the first 7 units of a long shot: for 50 units, while at least 43 remain. X falls by
    // 20 a frame through 60, 40, 20 and 0 to -20, where the test stops it.
    if (temp1 > kLongShot && temp >= temp1 - kNearTarget) {
        Debug::Log("chla");
        Time::timeScale = kFlightTimeScale;
        if (X >= 0.0f) X -= kSwingStep;
    }
    if (temp >= kArrived && temp <= kNearTarget && ckeckonetime) {
        Time::timeScale = kFlightTimeScale;
        // Limits this to once per shot: a long shot drops its yaw offset, a short one gains 40
        // degrees.
        ckeckonetime = false;
        X = temp1 > kLongShot ? 0.0f : kShortShotSwing;
    }
    if (temp < kArrived) Arrive();
}

void ActionCamraControl::Fly() {
    if (!target) return;
    Transform* flying = bullet->transform();
    flying->LookAt(end);
    // Each frame covers a share of the rest: 0.00002 * 70 is 0.14 percent at launch, 0.7 percent
    // at the flight scale. The steps shrink near the end, hence the arrival threshold. After
    // arrival 0.2 * 70 = 14 is clamped to 1, which puts the bullet on the point.
    flying->set_position(
        Vector3::Lerp(flying->position(), end, Mathf::Clamp01(Time::timeScale * kBulletSpeed)));
    temp = Vector3::Distance(flying->position(), end);
}

void ActionCamraControl::Arrive() {
    if (GameObject* marker = temptargrt.get()) {
        marker->transform()->LookAt(end);
        target = marker->transform();
    }
    distance = kArrivedDistance;
    // Update keeps calling this until back clears shoot, so Onetime keeps the banner, impact and
    // Invoke from repeating.
    if (!Onetime) return;
    SetShown(HeadShot ? headshot : bodyshot, true);
    if (GameObject* impact = Partical.get())
        World::Current().Instantiate(*impact, Hit.point, Quaternion::Euler(Direction))->SetActive(true);
    if (auto* model = bullet->GetComponent<BulletModel>()) SetShown(model->lightObject, false);
    DestroyObject1::Playcheck = true;
    Time::timeScale = kArrivalTimeScale;
    // Physics keeps its pace with the slowed game; left at the launch step it would take
    // tens of thousands of steps a frame.
    Time::fixedDeltaTime = kNormalFixedStep * kArrivalTimeScale;
    // Counted in game time, so at a fifth of normal speed two seconds last ten real ones.
    Invoke("back", kShowFor);
    Onetime = false;
}

void ActionCamraControl::LateUpdate() {
    Chase();
}

void ActionCamraControl::Chase() {
    Transform* followed = target.get();
    if (!followed) return;
    Transform* self = transform();
    const float wantedYaw = followed->eulerAngles().y + X;
    const float wantedHeight = followed->position().y + height;
    // Yaw and height ease towards their goals at separate rates, LerpAngle taking the short way
    // round; distance is not eased and applies at once.
    const float yaw = Mathf::LerpAngle(self->eulerAngles().y, wantedYaw, rotationDamping * Time::deltaTime);
    const float y = Mathf::Lerp(self->position().y, wantedHeight, heightDamping * Time::deltaTime);
    Vector3 position =
        followed->position() - Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward() * distance;
    position.y = y;
    self->set_position(position);
    self->LookAt(*followed);
}

void ActionCamraControl::back() {
    // Stops Update from moving the bullet or calling Arrive; Chase does not look at this flag and
    // goes on while target is set.
    shoot = false;
    Rearm(headshot.get());
    Rearm(bodyshot.get());
    if (Camera* cam = Actioncam.get()) cam->set_enabled(false);
    Time::fixedDeltaTime = kNormalFixedStep;
    // The shot is over: deaths after it sound again instead of waiting for a body to play them.
    CharacterDamage::actioncam = false;
}

} // namespace gw
