/*
 * Checks the hauling components one contact at a time in a world built in code: pick-ups and their
 * coin counter, the route arrow, wall crashes, traffic cars and what a mission shows at start-up.
 * Truck() wires a machine and its route system, Frames() and Seconds() run start-up and the
 * timers, and contacts go straight into OnTriggerEnter or OnCollisionEnter. Results are read from
 * fields, active flags, the saved balance, the log and the recorded sounds. Mission index, saved
 * coins, sound record and arrow target are static, so they outlive a world and have to be set or
 * cleared around the cases.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/hauling/Big_Truck_Manager.h"
#include "game/hauling/DirectionalArrow.h"
#include "game/hauling/EffectBurst.h"
#include "game/hauling/RotationHelper.h"
#include "game/hauling/WayPointRoute.h"
#include "game/hauling/WayPointSystem.h"
#include "game/shell/SavedKeys.h"
#include "kits/tween/PathMover.h"
#include "tests/engine/MathAssertions.h"
#include "tests/game/level/GoalFixture.h"

namespace gw {
namespace {

constexpr Color kPaint{0.8f, 0.2f, 0.1f, 1.0f};
constexpr Color kGlass{0.5f, 0.7f, 0.9f, 1.0f};

// A dump truck on a route: its route system with a sound source, an arrow, two painted parts,
// two crash effects and three pick-up effects, and the on-screen coin counter and icon.
class WayPointSystemTest : public test::GoalFixture {
  protected:
    // The sound record is static, so entries left by an earlier test would otherwise be counted by
    // Played().
    WayPointSystemTest() { AudioRecorder::Clear(); }
    ~WayPointSystemTest() override {
        AudioRecorder::Clear();
        // Cleared before the base destructor destroys the world, so the static target does not
        // outlive the Transform it refers to.
        DirectionalArrow::target = nullptr;
    }

    // Wires the machine but runs no frame, so a test can still change fields before start-up reads
    // them. The mission and the saved balance are written here for the same reason.
    WayPointSystem* Truck(int mission = 11, int savedCoins = 0) {
        GlobalScripts::CurrLevelIndex = mission;
        SavedKeys::coinsreward.Set(savedCoins);
        // A crash ends in the failure panel, so the outcome manager and the panels have to exist
        // as well.
        Outcomes();
        // Assigned before any call to Hidden(), which parents new objects to this pointer.
        truck = Machine("Truck");
        truck->AddComponent<AudioSource>();
        auto* route = truck->AddComponent<WayPointSystem>();
        route->audiosource1 = truck->GetComponent<AudioSource>();
        route->checkpoint = AudioClip("coin_pickup");
        route->explotion = AudioClip("crash_explosion");
        route->metal = AudioClip("metal_hit");
        route->Arrow = Object("RouteArrow", "Untagged", truck->transform());
        // Objs and objcolor are matched by index: part 0 gets kPaint back and part 1 gets kGlass.
        for (Color c : {kPaint, kGlass}) {
            auto* part = Object("Part", "Untagged", truck->transform())->AddComponent<MeshRenderer>();
            part->color = Color::gray(); // still scorched from a crash in an earlier run
            route->Objs.push_back(part);
            route->objcolor.push_back(c);
        }
        for (const char* name : {"Smoke", "Flames"})
            route->Particals.push_back(Hidden(name));
        // Three effects are enough to see the rotation wrap round on the fourth pick-up.
        for (int i = 0; i < 3; ++i)
            route->power_particles.push_back(Hidden("Glow" + std::to_string(i)));
        route->coin_image = Hidden("CoinIcon");
        counter = Object("CoinCount")->AddComponent<Text>();
        route->coin = counter;
        return route;
    }

    // Makes an inactive object under the truck, or at the top level while there is no truck.
    // Starting hidden means that a later active flag must come from the code under test.
    GameObject* Hidden(const std::string& name) {
        GameObject* o = Object(name, "Untagged", truck ? truck->transform() : nullptr);
        o->SetActive(false);
        return o;
    }

    // The "waypoint" tag marks the object as a pick-up. Tests that look a coin up by name pass
    // distinct names, since the default gives them all the same one.
    Collider& Coin(const std::string& name = "Coin", Vector3 at = {}) {
        Collider& c = Touch(name, "waypoint");
        c.transform()->set_position(at);
        return c;
    }

    // Fills in just the collider that was struck; the other members stay value-initialised.
    static Collision Hit(Collider& other) { return Collision{&other, {}, {}}; }
    // Counts one-shot sounds by the object that played them, so the machine built in Truck() has
    // to keep the name "Truck".
    static long Played(const char* clip) {
        return AudioRecorder::Count(AudioEvent::Kind::OneShot, "Truck", clip);
    }

    GameObject* truck = nullptr;
    Text* counter = nullptr;
};

// A saved balance of -30 must come back as 0 in the saved key, the field and the text alike, while
// 70 passes through unchanged. The parts start out grey, so their colours show that start-up
// repainted them.
TEST_F(WayPointSystemTest, StartPutsANegativeBalanceBackToZeroAndRepaintsTheMachine) {
    struct Case {
        int saved;
        int shown;
    };
    for (const Case& c : {Case{-30, 0}, Case{0, 0}, Case{70, 70}}) {
        SCOPED_TRACE(c.saved);
        WayPointSystem* route = Truck(11, c.saved);
        Frames(1);
        EXPECT_EQ(SavedKeys::coinsreward.Get(), c.shown);
        EXPECT_EQ(route->currentcoins, c.shown);
        EXPECT_EQ(counter->text, std::to_string(c.shown));
        EXPECT_EQ(route->Objs[0]->color, kPaint);
        EXPECT_EQ(route->Objs[1]->color, kGlass);
        // Each case builds a full scene, so the last one is removed first; otherwise two managers,
        // trucks and counters would be present at once.
        world.DestroyAll();
        // The truck went with the world, and Hidden() would parent to this stale pointer if it
        // were used before the next Truck().
        truck = nullptr;
    }
}

TEST_F(WayPointSystemTest, TwoQuickPickUpsPayTwentyAndTheCounterCatchesUpWithTheNewTotal) {
    WayPointSystem* route = Truck(11, 40);
    Frames(1);
    route->OnTriggerEnter(Coin("Coin0"));
    Seconds(0.5);
    route->OnTriggerEnter(Coin("Coin1"));
    EXPECT_EQ(SavedKeys::coinsreward.Get(), 60);
    EXPECT_FALSE(world.Find("Coin0")->activeSelf());
    // The icon flashes from one second after a pick-up to two.
    Seconds(0.6);
    EXPECT_TRUE(route->coin_image->activeSelf());
    EXPECT_EQ(counter->text, "40");
    // Two seconds after the first pick-up the counter shows the old total again and counts up.
    Seconds(0.95);
    EXPECT_EQ(counter->text, "40");
    // The field already holds the final total while the text is still at its starting number, so
    // the two must not be treated as the same value during the count.
    EXPECT_EQ(route->currentcoins, 60);
    Seconds(0.2);
    EXPECT_GT(std::stoi(counter->text), 40);
    EXPECT_LT(std::stoi(counter->text), 60);
    // Now 3.25 s after the first pick-up and 2.75 s after the second, so both icon periods are
    // over and the count has reached its end.
    Seconds(1.0);
    EXPECT_EQ(counter->text, "60");
    EXPECT_EQ(route->currentcoins, 60);
    EXPECT_FALSE(route->coin_image->activeSelf());
}

// A balance at the top of the saved range stays there: wrapping would go negative, and the next
// route start would reset it to 0.
TEST_F(WayPointSystemTest, PickUpsAtTheTopOfTheRangeSaturateAndTheCounterStops) {
    // Fifteen below the maximum leaves room for one full payment of 10. The second has room for
    // just 5 and is cut to that, and the third adds nothing.
    WayPointSystem* route = Truck(11, INT_MAX - 15);
    Frames(1);
    route->OnTriggerEnter(Coin("Coin0"));
    EXPECT_EQ(SavedKeys::coinsreward.Get(), INT_MAX - 5);
    route->OnTriggerEnter(Coin("Coin1"));
    EXPECT_EQ(SavedKeys::coinsreward.Get(), INT_MAX);
    route->OnTriggerEnter(Coin("Coin2"));
    EXPECT_EQ(SavedKeys::coinsreward.Get(), INT_MAX);
    // Long enough for the delay and the count-up to finish; the text must settle on the maximum
    // and not run past it.
    Seconds(3.0);
    EXPECT_EQ(counter->text, std::to_string(INT_MAX));
    EXPECT_EQ(route->currentcoins, INT_MAX);
}

TEST_F(WayPointSystemTest, TheFourthPickUpReusesTheFirstEffect) {
    WayPointSystem* route = Truck();
    Frames(1);
    std::vector<int> shownEach;
    for (int pick = 0; pick < 4; ++pick) {
        // Without this the effects from earlier picks would still be active and be listed again,
        // giving 0, then 0 and 1, and so on.
        for (const auto& effect : route->power_particles)
            effect->SetActive(false); // each has played out
        route->OnTriggerEnter(Coin("Coin" + std::to_string(pick)));
        for (int i = 0; i < 3; ++i)
            if (route->power_particles[static_cast<size_t>(i)]->activeSelf()) shownEach.push_back(i);
    }
    EXPECT_EQ(shownEach, (std::vector<int>{0, 1, 2, 0}));
    // The index names the effect to use next: after four picks with three effects it has gone 1,
    // 2, 0, 1.
    EXPECT_EQ(route->current, 1);
}

// Hiding an effect has to cancel its running time. The checks fall 0.9 and 1.1 seconds after the
// second showing; a timer left from the first one would have hidden it 0.5 seconds into the
// second.
TEST_F(WayPointSystemTest, APickUpEffectPlaysForItsLifetimeEachTimeItIsShown) {
    GameObject* glow = Object("Glow");
    // Hidden before the component is added, so that the lifetime is set by the time the effect is
    // first shown.
    glow->SetActive(false);
    glow->AddComponent<EffectBurst>()->lifetime = 1.0f;
    glow->SetActive(true);
    Seconds(0.5);
    glow->SetActive(false);
    glow->SetActive(true); // shown again mid-play: a fresh second from now
    Seconds(0.9);
    EXPECT_TRUE(glow->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(WayPointSystemTest, TheArrowPointsAlongTheRouteUntilTheLastPickUp) {
    WayPointSystem* route = Truck();
    // Hidden beforehand, so its being active later shows that FollowRoute() brought it up.
    route->Arrow->SetActive(false);
    std::vector<Ref<Transform>> points;
    for (Vector3 p : {Vector3(0, 0, 10), Vector3(10, 0, 0), Vector3(-10, 0, 0)})
        points.push_back(Object("Point")->transform()), points.back()->set_position(p);
    Frames(1);
    route->FollowRoute(points);
    EXPECT_TRUE(route->looking());
    EXPECT_TRUE(route->Arrow->activeSelf());
    // Unit directions from the origin to the points: (10, 0, 0) gives (1, 0, 0). Entry i belongs
    // to the point aimed at after i pick-ups.
    const Vector3 headings[] = {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}};
    for (int pick = 0; pick < 3; ++pick) {
        // The arrow turns during a frame, so one has to pass after each change of target before
        // its heading is read.
        Frames(1);
        EXPECT_TRUE(test::VectorNear(route->Arrow->transform()->forward(), headings[pick], 1e-4f)) << pick;
        route->OnTriggerEnter(Coin());
    }
    EXPECT_FALSE(route->looking());
    EXPECT_FALSE(route->Arrow->activeSelf());
    // The index stays on the last point, 2 for a route of three, and does not step past the end of
    // the list.
    EXPECT_EQ(route->currpoint, 2);
    EXPECT_EQ(Played("coin_pickup"), 3);
}

// With no call to FollowRoute() there is no next point to aim at, so the first pick-up ends the
// guidance and the point index stays at 0.
TEST_F(WayPointSystemTest, WithoutARouteTheFirstPickUpHidesTheArrow) {
    WayPointSystem* route = Truck(4);
    Frames(1);
    ASSERT_TRUE(route->Arrow->activeSelf());
    route->OnTriggerEnter(Coin());
    EXPECT_FALSE(route->Arrow->activeSelf());
    EXPECT_EQ(route->currpoint, 0);
}

// The three contacts are a pick-up, an untagged trigger and a solid bump against terrain, and each
// must add one metal sound without counting as a crash.
TEST_F(WayPointSystemTest, EveryContactThatIsNotAWallSoundsMetalAPickUpIncluded) {
    WayPointSystem* route = Truck();
    Frames(1);
    route->OnTriggerEnter(Coin());
    route->OnTriggerEnter(Touch("Checkpoint"));
    Collision bump = Hit(Touch("Terrain", "Terrain"));
    route->OnCollisionEnter(bump);
    EXPECT_EQ(Played("metal_hit"), 3);
    EXPECT_EQ(Played("crash_explosion"), 0);
    EXPECT_FALSE(route->crashed());
}

// The first wall does everything at once except the failure panel, which waits three seconds.
// Later walls must be ignored entirely, because the engine switch is a toggle and a second run
// would start the engine again.
TEST_F(WayPointSystemTest, HittingAWallBlackensStopsAndFailsThreeSecondsLaterOnce) {
    WayPointSystem* route = Truck();
    Frames(1);
    Collision crash = Hit(Touch("Barrier", "Wall"));
    route->OnCollisionEnter(crash);
    EXPECT_EQ(log.back(), "Hit A Wall   Barrier");
    EXPECT_TRUE(route->crashed());
    for (const auto& effect : route->Particals)
        EXPECT_TRUE(effect->activeSelf());
    for (const auto& part : route->Objs)
        EXPECT_EQ(part->color, Color::black());
    EXPECT_FALSE(Drive(truck).canControl);
    EXPECT_FALSE(Drive(truck).engineRunning);
    EXPECT_EQ(Played("crash_explosion"), 1);

    // A second wall, by contact or by trigger: nothing plays, nothing fails again.
    Collision again = Hit(Touch("Barrier2", "Wall"));
    route->OnCollisionEnter(again);
    route->OnTriggerEnter(Touch("Barrier3", "Wall"));
    EXPECT_EQ(Played("crash_explosion"), 1);
    // After a crash a wall is silent on the trigger path too: it neither explodes again nor falls
    // through to the metal sound.
    EXPECT_EQ(Played("metal_hit"), 0);
    EXPECT_EQ(Logged("Hit A Wall   Barrier2"), 0);
    EXPECT_FALSE(Drive(truck).engineRunning) << "the engine toggle ran once";

    // No time has passed since the first crash, so these checks fall 2.9 and 3.1 seconds after it,
    // on either side of the three-second mark.
    Seconds(2.9);
    EXPECT_FALSE(failed->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(failed->activeSelf());
}

// A traffic car on its path: the body that machines hit, four wheels and its fire.
struct TrafficCar {
    // The world owns all four objects, so these pointers hold until it is cleared.
    GameObject* car;
    RotationHelper* helper;
    PathMover* path;
    Collider* body;
};

// Adds traffic cars to the truck fixture, so one test can hold both sides of a collision.
class TrafficTest : public WayPointSystemTest {
  protected:
    // Builds a car whose path runs 50 units along z. The collider sits on a child object tagged
    // "Wall", which is why a truck treats it as a crash, while the path and the helper sit on the
    // root.
    TrafficCar Car(const std::string& name) {
        GameObject* car = Object(name);
        auto* path = car->AddComponent<PathMover>();
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, 50)}) {
            path->points.push_back(Object(name + "Point")->transform());
            path->points.back()->set_position(p);
        }
        auto* helper = car->AddComponent<RotationHelper>();
        Collider& body = Touch("Car_Body", "Wall", car->transform());
        helper->CarMaterial = body.gameObject()->AddComponent<MeshRenderer>();
        helper->CarColor = {0.2f, 0.3f, 0.9f, 1.0f};
        helper->DistroyColor = {0.1f, 0.1f, 0.1f, 1.0f};
        // Left showing here, so that start-up has to hide it.
        helper->fire = Object("Fire", "Untagged", car->transform());
        // The wheels turn with a list of four; one entry fewer stops them.
        for (int i = 0; i < 4; ++i)
            helper->tire.push_back(Object("Tire", "Untagged", car->transform()));
        return {car, helper, path, &body};
    }
};

TEST_F(TrafficTest, HittingACarBodyStopsThatCarAndScorchesItOnly) {
    WayPointSystem* route = Truck();
    TrafficCar hit = Car("CarA");
    // The second car is the control: stopping traffic in general, instead of the car that owns the
    // struck body, would show up here.
    TrafficCar other = Car("CarB");
    Frames(1);
    EXPECT_FALSE(hit.helper->fire->activeSelf());
    EXPECT_EQ(hit.helper->CarMaterial->color, hit.helper->CarColor);
    // Lets the path run for a while first, so the hit comes in mid-course and not at the start.
    Seconds(1.0);
    Collision crash = Hit(*hit.body);
    route->OnCollisionEnter(crash);
    EXPECT_EQ(log.back(), "Hit A Wall   Car_Body");
    EXPECT_TRUE(hit.path->isPaused());
    EXPECT_TRUE(hit.helper->fire->activeSelf());
    EXPECT_EQ(hit.helper->CarMaterial->color, hit.helper->DistroyColor);
    const Vector3 stopped = hit.car->transform()->position();
    Seconds(1.0);
    // Compared exactly, because a paused path must not move the car at all.
    EXPECT_EQ(hit.car->transform()->position(), stopped);
    EXPECT_FALSE(other.path->isPaused());
    EXPECT_EQ(other.helper->CarMaterial->color, other.helper->CarColor);
}

// The barrier carries the same "Wall" tag but belongs to no car, so the tag alone must not stop or
// burn the traffic.
TEST_F(TrafficTest, AnyOtherWallLeavesTheTrafficAlone) {
    WayPointSystem* route = Truck();
    TrafficCar car = Car("CarA");
    Frames(1);
    Collision crash = Hit(Touch("Barrier", "Wall"));
    route->OnCollisionEnter(crash);
    EXPECT_FALSE(car.path->isPaused());
    EXPECT_FALSE(car.helper->fire->activeSelf());
}

TEST_F(TrafficTest, WheelsSpinEveryStepOnlyOnAFourWheeledCar) {
    TrafficCar four = Car("CarA");
    TrafficCar three = Car("CarB");
    // Takes the wheel out of the list while its object stays in the scene, so the list length is
    // what differs between the cars.
    three.helper->tire.pop_back();
    four.helper->multiplier = 3.0f;
    Frames(30);
    // 30 steps of 1/60 s at 10 degrees per multiplied second.
    const Vector3 spun = four.helper->tire[0]->transform()->localEulerAngles();
    // Half a second at multiplier 3 makes 0.5 * 3 * 10 = 15 degrees about x.
    EXPECT_NEAR(spun.x, 30.0f / 60.0f * 3.0f * 10.0f, 1e-3f);
    EXPECT_EQ(three.helper->tire[0]->transform()->localEulerAngles(), Vector3::zero());
}

TEST_F(WayPointSystemTest, StartUpHidesTheRoutesOfOtherMissions) {
    struct Case {
        const char* flag;
        int mission;
        bool arrowShown;
        bool truckGroupShown;
        bool excavatorGroupShown;
    };
    // Truck missions 4 and 22 hide the excavator points; mission 11 hides the truck points and the
    // arrow. The excavator rows mirror this, with 14 as the mission that hides its own points. The
    // loader and tractor rows hide nothing.
    const Case cases[] = {
        {"Truck", 4, true, true, false},     {"Truck", 22, true, true, false},
        {"Truck", 11, false, false, true},   {"Excavator", 5, true, false, true},
        {"Excavator", 9, true, false, true}, {"Excavator", 14, false, true, false},
        {"Loader", 7, true, true, true},     {"tractor", 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " + std::to_string(c.mission));
        WayPointSystem* route = Truck(c.mission);
        const std::string flag = c.flag;
        // Exactly one of the four flags ends up true, and all are set before the first frame
        // because start-up reads them.
        route->Truck = flag == "Truck";
        route->Excavator = flag == "Excavator";
        route->Loader = flag == "Loader";
        route->tractor = flag == "tractor";
        route->TruckWaypointGroup = {Object("TruckPoint")->transform()};
        route->ExcavatorWayPointGroup = {Object("ExcavatorPoint")->transform()};
        Frames(1);
        EXPECT_EQ(route->Arrow->activeSelf(), c.arrowShown);
        EXPECT_EQ(route->TruckWaypointGroup[0]->gameObject()->activeSelf(), c.truckGroupShown);
        EXPECT_EQ(route->ExcavatorWayPointGroup[0]->gameObject()->activeSelf(), c.excavatorGroupShown);
        for (const auto& effect : route->Particals)
            EXPECT_FALSE(effect->activeSelf());
        world.DestroyAll();
        truck = nullptr;
    }
}

// The points and the arrow start hidden, so whatever is active afterwards was shown by
// snowclear(). The third point marks the limit: it must stay hidden.
TEST_F(WayPointSystemTest, SnowClearingShowsTheFirstTwoLoaderPointsAndTheArrow) {
    WayPointSystem* route = Truck(7);
    for (int i = 0; i < 3; ++i)
        route->LoaderWayPointGroup.push_back(Hidden("SnowPoint")->transform());
    route->Arrow->SetActive(false);
    Frames(1);
    route->snowclear(5);
    EXPECT_TRUE(route->LoaderWayPointGroup[0]->gameObject()->activeSelf());
    EXPECT_TRUE(route->LoaderWayPointGroup[1]->gameObject()->activeSelf());
    EXPECT_FALSE(route->LoaderWayPointGroup[2]->gameObject()->activeSelf());
    EXPECT_TRUE(route->Arrow->activeSelf());
}

TEST_F(WayPointSystemTest, TheMissionRouteSetsTheArrowGoingTwoSecondsAfterItIsShown) {
    WayPointSystem* route = Truck(18);
    GameObject* mission = Object("HaulMission18");
    // Hidden before the component is added, so the delay cannot start while the route is still
    // being filled in.
    mission->SetActive(false);
    auto* setUp = mission->AddComponent<WayPointRoute>();
    setUp->system = route;
    for (Vector3 p : {Vector3(0, 0, 12), Vector3(30, 0, 12)}) {
        setUp->points.push_back(Object("Point", "Untagged", mission->transform())->transform());
        setUp->points.back()->set_position(p);
    }
    Seconds(3.0);
    EXPECT_FALSE(route->looking()) << "nothing happens before the mission's goal objects are shown";
    mission->SetActive(true);
    // The delay counts from the moment of showing, not from creation: 1.9 seconds is still too
    // early and 2.1 is past it, although three seconds went by beforehand.
    Seconds(1.9);
    EXPECT_FALSE(route->looking());
    Seconds(0.2);
    EXPECT_TRUE(route->looking());
    EXPECT_EQ(route->routeLength(), 2);
    EXPECT_EQ(route->waypoints[0], setUp->points[0]);
    EXPECT_TRUE(route->Arrow->activeSelf());
}

// The targets lie far above and below the arrow, and that height must drop out: (10, 50, 10) gives
// the heading (1, 0, 1) normalised, and (-5, -20, 0) gives (-1, 0, 0).
TEST_F(WayPointSystemTest, TheGuideArrowTurnsOnlyAboutTheVerticalTowardItsTarget) {
    GameObject* arrowObject = Object("GuideArrow");
    arrowObject->SetActive(false);
    auto* arrow = arrowObject->AddComponent<DirectionalArrow>();
    Transform* first = Object("Depot")->transform();
    first->set_position({10, 50, 10});
    Transform* second = Object("Bay")->transform();
    second->set_position({-5, -20, 0});
    arrow->UpdateTarget(first);
    // The line ends with the name of the target being replaced. There is none on the first call,
    // and "Depot" follows on the second, so this check needs the static target to be null at the
    // start.
    EXPECT_EQ(log.back(), "Now Targtet");
    EXPECT_TRUE(arrowObject->activeSelf());
    Frames(1);
    EXPECT_EQ(DirectionalArrow::instance.get(), arrow);
    EXPECT_TRUE(test::VectorNear(arrowObject->transform()->forward(), Vector3(1, 0, 1).normalized(), 1e-4f));
    arrow->UpdateTarget(second);
    EXPECT_EQ(log.back(), "Now TargtetDepot");
    Frames(1);
    EXPECT_TRUE(test::VectorNear(arrowObject->transform()->forward(), Vector3(-1, 0, 0), 1e-4f));
}

// Uses the shared helpers without calling Truck(), because the big truck has its own coin
// component.
class BigTruckTest : public WayPointSystemTest {};

TEST_F(BigTruckTest, PaysForPickUpsAndCountsUpAfterAnyTrigger) {
    SavedKeys::coinsreward.Set(-10);
    GameObject* big = Object("Big_Truck");
    auto* coins = big->AddComponent<Big_Truck_Manager>();
    counter = Object("CoinCount")->AddComponent<Text>();
    coins->coin = counter;
    for (int i = 0; i < 3; ++i) {
        coins->power_particles.push_back(Object("Glow"));
        coins->power_particles.back()->SetActive(false);
    }
    coins->coin_image = Object("CoinIcon");
    coins->coin_image->SetActive(false);
    Frames(1);
    EXPECT_EQ(SavedKeys::coinsreward.Get(), 0);
    EXPECT_EQ(counter->text, "0");
    coins->OnTriggerEnter(Coin());
    EXPECT_EQ(SavedKeys::coinsreward.Get(), 10);
    EXPECT_FALSE(world.Find("Coin")->activeSelf());
    EXPECT_TRUE(coins->power_particles[0]->activeSelf());
    // This contact pays nothing and the balance stays at 10, although any trigger starts the
    // counter.
    coins->OnTriggerEnter(Touch("ParkingBay"));
    EXPECT_EQ(SavedKeys::coinsreward.Get(), 10);
    // Both triggers came at time zero, so the icon is checked at 1.5 seconds and the finished
    // count at 2.5.
    Seconds(1.5);
    EXPECT_TRUE(coins->coin_image->activeSelf());
    Seconds(1.0);
    EXPECT_EQ(counter->text, "10");
    EXPECT_EQ(coins->currentcoins, 10);
    EXPECT_FALSE(coins->coin_image->activeSelf());
}

} // namespace
} // namespace gw
