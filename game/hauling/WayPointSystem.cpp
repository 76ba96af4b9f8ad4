/*
 * Runs a machine along a route of pick-up points until the route is done or the machine crashes.
 * FollowRoute loads the points, Update keeps the arrow turned to the current one, and PickUp pays
 * the coins and moves currpoint on. Trigger and collision contacts are both sorted by tag, and a
 * wall leads to Crash from either. Looknow is on only while the route has a point left to aim at,
 * and checkwall lets a single crash through. currentcoins records how far the on-screen counter
 * has caught up with the saved balance.
 */
#include "game/hauling/WayPointSystem.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/hauling/CoinTally.h"
#include "game/hauling/RotationHelper.h"
#include "game/level/Manager_Vorel.h"
#include "game/level/VehicleKitLink.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(WayPointSystem) {
    using W = WayPointSystem;
    t.field("Arrow", &W::Arrow)
        .field("TruckWaypointGroup", &W::TruckWaypointGroup)
        .field("ExcavatorWayPointGroup", &W::ExcavatorWayPointGroup)
        .field("LoaderWayPointGroup", &W::LoaderWayPointGroup)
        .field("ActiveWayPointGroup", &W::ActiveWayPointGroup)
        .field("waypoints", &W::waypoints)
        .field("currpoint", &W::currpoint)
        .field("audiosource1", &W::audiosource1)
        .field("checkpoint", &W::checkpoint)
        .field("explotion", &W::explotion)
        .field("metal", &W::metal)
        .field("Truck", &W::Truck)
        .field("Excavator", &W::Excavator)
        .field("Loader", &W::Loader)
        .field("tractor", &W::tractor)
        .field("Particals", &W::Particals)
        .field("Objs", &W::Objs)
        .field("black", &W::black)
        .field("objcolor", &W::objcolor)
        .field("power_particles", &W::power_particles)
        .field("coin_image", &W::coin_image)
        .field("coin", &W::coin)
        .field("current", &W::current)
        .field("currentcoins", &W::currentcoins)
        .op("snowclear", &W::snowclear)
        .op("coin_imagefunc", &W::coin_imagefunc)
        .op("coin_imagefalse", &W::coin_imagefalse);
}

namespace {
constexpr const char* kPickupTag = "waypoint";
constexpr const char* kWallTag = "Wall";
constexpr const char* kTrafficBody = "Car_Body";

void HidePoints(const std::vector<Ref<Transform>>& points) {
    for (const Ref<Transform>& p : points)
        if (p) p->gameObject()->SetActive(false);
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool shown) {
    for (const Ref<GameObject>& o : objects)
        SetShown(o, shown);
}

bool TruckRouteMission(int m) {
    return m == 4 || m == 8 || m == 18 || m == 22;
}
bool ExcavatorRouteMission(int m) {
    return m == 5 || m == 9;
}
} // namespace

void WayPointSystem::Start() {
    // This is also the number from which the first CountUp starts counting.
    currentcoins = CoinTally::StartBalance();
    if (Text* counter = coin.get()) counter->text = std::to_string(currentcoins);
    // Materials outlive the scene, so a crash in an earlier run would still show.
    for (size_t i = 0; i < Objs.size() && i < objcolor.size(); ++i)
        if (MeshRenderer* r = Objs[i].get()) r->color = objcolor[i];
    HideMissionGroups();
    ShowAll(Particals, false);
}

// Hides the points the current mission does not use. A truck on mission 4 keeps its own points and
// hides the excavator's; on mission 5 it hides its own points and the arrow. A machine with
// neither flag set hides nothing here.
void WayPointSystem::HideMissionGroups() {
    const int mission = GlobalScripts::CurrLevelIndex;
    if (Truck) {
        if (TruckRouteMission(mission)) {
            HidePoints(ExcavatorWayPointGroup);
        } else {
            SetShown(Arrow, false);
            HidePoints(TruckWaypointGroup);
        }
    }
    if (Excavator) {
        if (ExcavatorRouteMission(mission)) {
            HidePoints(TruckWaypointGroup);
        } else {
            SetShown(Arrow, false);
            HidePoints(ExcavatorWayPointGroup);
        }
    }
}

void WayPointSystem::Update() {
    // currpoint and waypoints are public registered fields, so the index is checked against the
    // list before each use.
    if (!Looknow || currpoint < 0 || currpoint >= static_cast<int>(waypoints.size())) return;
    GameObject* arrow = Arrow.get();
    Transform* next = waypoints[static_cast<size_t>(currpoint)].get();
    if (arrow && next) arrow->transform()->LookAt(next->position());
}

// Replaces any earlier route and restarts at its first point. The length goes into temp, which
// PickUp compares against; an empty route stops the aiming but leaves the arrow's visibility as it
// was.
void WayPointSystem::FollowRoute(const std::vector<Ref<Transform>>& route) {
    waypoints = route;
    temp = static_cast<int>(route.size());
    currpoint = 0;
    Looknow = temp > 0;
    if (Looknow) SetShown(Arrow, true);
}

void WayPointSystem::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (o->CompareTag(kPickupTag)) PickUp(*o);
    if (!o->CompareTag(kWallTag)) {
        Play(metal);
        return;
    }
    // A wall touched after the first crash has no effect, not even a sound.
    if (checkwall) Crash(*o);
}

void WayPointSystem::OnCollisionEnter(Collision& collision) {
    GameObject* o = collision.gameObject();
    // A collision may come without an object, and the tag test below would then dereference null.
    if (!o) return;
    if (!o->CompareTag(kWallTag)) {
        Play(metal);
        return;
    }
    if (checkwall) Crash(*o);
}

// Progress goes by the number of pick-ups, not by which point was touched. On a route of 3 points
// the first two move currpoint to 1 and 2; the third finds 2 < 2 false and switches the arrow off.
// With no route loaded temp is 0, so a pick-up takes that last branch at once.
void WayPointSystem::PickUp(GameObject& point) {
    CoinTally::PayPickup();
    CoinTally::ShowNextEffect(power_particles, current);
    Invoke("coin_imagefunc", CoinTally::kIconOn);
    Invoke("coin_imagefalse", CoinTally::kIconOff);
    if (currpoint < temp - 1) {
        Play(checkpoint);
        currpoint += 1;
    } else {
        Looknow = false;
        Play(checkpoint);
        SetShown(Arrow, false);
    }
    point.SetActive(false);
    // CountUp holds a reference to currentcoins across its waits, so this component must stay
    // alive while it runs. Going from 20 to 30, it shows every number from 20 through 30.
    StartCoroutine(CoinTally::CountUp(coin, currentcoins));
}

void WayPointSystem::Crash(GameObject& wall) {
    // The hit part is the car's body, while the helper sits on its parent. If either link is
    // absent, the car is left alone and the rest of the crash goes on.
    if (wall.name == kTrafficBody)
        if (Transform* car = wall.transform()->parent())
            if (auto* helper = car->gameObject()->GetComponent<RotationHelper>()) helper->Oncollid();
    // Nothing in this class sets it back, so the steps below run once per component.
    checkwall = false;
    Debug::Log("Hit A Wall   " + wall.name);
    ShowAll(Particals, true);
    for (const Ref<MeshRenderer>& r : Objs)
        if (r) r->color = black;
    Play(explotion);
    // Control is cut at the top of the hierarchy, so this component may sit on a child of the
    // machine.
    GameObject* machine = transform()->root()->gameObject();
    VehicleKitLink::SetCanControl(machine, false);
    VehicleKitLink::ToggleEngine(machine);
    // Without a manager the crash still plays out, but no failure is requested.
    if (Manager_Vorel* manager = Manager_Vorel::instance.get()) manager->OnFailAfter(kFailDelay);
}

void WayPointSystem::Play(const AudioClip& clip) {
    if (AudioSource* source = audiosource1.get()) source->PlayOneShot(clip);
}

// The argument is ignored. At most the first two loader points are shown, and a shorter list is
// handled by the size test.
void WayPointSystem::snowclear(int) {
    for (size_t i = 0; i < 2 && i < LoaderWayPointGroup.size(); ++i)
        if (LoaderWayPointGroup[i]) LoaderWayPointGroup[i]->gameObject()->SetActive(true);
    SetShown(Arrow, true);
}

void WayPointSystem::coin_imagefunc() {
    SetShown(coin_image, true);
}
void WayPointSystem::coin_imagefalse() {
    SetShown(coin_image, false);
}

} // namespace gw
