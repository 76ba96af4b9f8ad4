/*
 * Drives trucks over flat ground frame by frame and checks how speed, direction, heading and wheel
 * contact answer to input. A test builds a truck, usually lets it settle for a second, sets axes
 * in the global Input or fields on the controller, steps at 60 frames per second and reads the
 * controller's results. A truck obeys driving input only while the showcase camera targets it and
 * the driving canvas is active, so the fixture keeps hold of both. An axis keeps its value until
 * it is written again, so a test that drives more than one truck in turn has to zero the axes
 * between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicle/ShowcaseCamera.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"
#include "tests/engine/WorldFixture.h"

namespace gw {
namespace {

// A flat square kilometre of ground (two triangles: rays onto a mesh are exact, onto a huge box
// only close), the kit's scene manager with a shown driving canvas, and trucks built in code: a
// 2 t box on four wheels of radius 0.5 m sitting on the ground.
class VehicleControllerTest : public test::WorldFixture {
  protected:
    VehicleControllerTest() {
        // Input is global state. It is cleared here and again in the destructor, so an axis held
        // by one test cannot drive a truck in the next.
        Input::Reset();
        auto* ground = world.CreateGameObject("Ground")->AddComponent<MeshCollider>();
        ground->vertices = {{-500, 0, -500}, {-500, 0, 500}, {500, 0, 500}, {500, 0, -500}};
        // Both triangles share the diagonal from vertex 0 to vertex 2 and are wound the same way:
        // (b - a) x (c - a) points up for each.
        ground->triangles = {0, 1, 2, 0, 2, 3};
        showcase = world.CreateGameObject("Showcase")->AddComponent<ShowcaseCamera>();
        canvas = world.CreateGameObject("VKTCanvas");
        manager = world.CreateGameObject("VehicleKit")->AddComponent<VehicleSceneManager>();
        manager->drivingCanvas = canvas;
    }
    ~VehicleControllerTest() override { Input::Reset(); }

    // The world owns everything built here and the caller gets a plain pointer, which is dead once
    // the truck is destroyed. The truck is not yet the active vehicle: it ignores the driving axes
    // until the showcase camera targets it.
    VehicleController* MakeTruck(const char* name, Vector3 at, bool tracked = false) {
        GameObject* truck = world.CreateGameObject(name);
        truck->transform()->set_position(at);
        auto* body = truck->AddComponent<Rigidbody>();
        body->mass = 2000.0f;
        auto* box = truck->AddComponent<BoxCollider>();
        // The box spans y 0.5 to 1.5 above the truck's origin. With the origin at ground level the
        // chassis has half a metre of clearance, enough to absorb the sag of the springs.
        box->center = {0, 1.0f, 0};
        box->size = {2.2f, 1.0f, 5.0f};
        auto* vehicle = truck->AddComponent<VehicleController>();
        vehicle->tracked = tracked;
        // Turning on the spot drags the tracks sideways over the ground; tracked machines carry
        // far more pull than a truck's tyres for it.
        if (tracked) vehicle->engineTorque = 12000.0f;
        vehicle->maxspeed = 40.0f;
        vehicle->maxReverseSpeed = 12.0f;
        // Front left, front right, rear left, rear right, with +z as the front. The height of 0.5
        // equals the wheel radius, so the wheels just touch the ground when the truck's origin is
        // at y 0.
        const Vector3 corners[] = {
            {-1.1f, 0.5f, 1.6f}, {1.1f, 0.5f, 1.6f}, {-1.1f, 0.5f, -1.6f}, {1.1f, 0.5f, -1.6f}};
        for (Vector3 corner : corners) {
            // The wheels are children of the truck, so their positions are relative to it and they
            // are copied and destroyed along with it.
            GameObject* wheel = world.CreateGameObject("Wheel", truck->transform());
            wheel->transform()->set_localPosition(corner);
            vehicle->wheels.push_back(wheel->transform());
        }
        return vehicle;
    }

    // The truck the player drives: the showcase camera points at it.
    VehicleController* MakePlayerTruck(bool tracked = false) {
        VehicleController* truck = MakeTruck("Truck", {0, 0, 0}, tracked);
        // This is what makes the truck the active vehicle. A truck from MakeTruck alone stands
        // still whatever the axes say.
        showcase->target = truck->transform();
        return truck;
    }

    // Rounds instead of truncating, so a product that lands a hair under a whole number does not
    // lose a frame: 0.3 s is 18 frames.
    void Simulate(float seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    // Lowest and highest speed seen over `seconds`.
    std::pair<float, float> SpeedRange(const VehicleController& v, float seconds) {
        // Both ends start from the present speed, so the pair is valid even if `seconds` is too
        // short for a single frame.
        float lo = v.speed;
        float hi = v.speed;
        for (int i = 0, n = static_cast<int>(seconds * 60.0f); i < n; ++i) {
            StepFrames(1);
            lo = std::min(lo, v.speed);
            hi = std::max(hi, v.speed);
        }
        return {lo, hi};
    }

    // Yaw in degrees, not yet signed. Callers pass it through Mathf::DeltaAngle from 0, so that a
    // yaw of 340 counts as a left turn of 20.
    static float Heading(const VehicleController& v) { return v.transform()->eulerAngles().y; }

    // As a member it is built before the fixture's constructor body runs, so physics exists when
    // the ground collider is added, and it is torn down before the base fixture's world.
    PhysicsWorld physics{world};
    ShowcaseCamera* showcase = nullptr;
    GameObject* canvas = nullptr;
    VehicleSceneManager* manager = nullptr;
};

TEST_F(VehicleControllerTest, SettlesOnItsWheels) {
    VehicleController* truck = MakePlayerTruck();
    Simulate(2.0f);
    // An ASSERT, because the loop below asks about wheels 0 to 3 by index.
    ASSERT_EQ(truck->wheelCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(truck->WheelGrounded(i)) << i;
    EXPECT_LT(truck->speed, 0.2f);
    // An up vector with y above 0.999 means a tilt of less than about 2.6 degrees.
    EXPECT_GT(truck->transform()->up().y, 0.999f);
    // The four springs share the load: about 12 cm of sag, and no chassis on the ground.
    EXPECT_NEAR(truck->transform()->position().y, -0.12f, 0.02f);
}

TEST_F(VehicleControllerTest, FullThrottleAcceleratesToTopSpeedAndHoldsIt) {
    VehicleController* truck = MakePlayerTruck();
    // The truck drops onto its springs first, so the settling does not mix with the acceleration
    // measured afterwards.
    Simulate(1.0f);
    Input::SetAxis("Throttle", 1.0f);
    Simulate(2.0f);
    const float early = truck->speed;
    EXPECT_GT(early, 5.0f);
    Simulate(2.0f);
    EXPECT_GT(truck->speed, early + 5.0f) << "still accelerating";

    Simulate(6.0f);
    // Ten seconds of full throttle have passed by now. With maxspeed 40, each frame of the next
    // five seconds has to stay between 38.5 and 40.5, which catches both a sagging speed and an
    // overshoot that a single sample could miss.
    const auto [lo, hi] = SpeedRange(*truck, 5.0f);
    EXPECT_GT(lo, truck->maxspeed - 1.5f);
    EXPECT_LT(hi, truck->maxspeed + 0.5f);
    EXPECT_EQ(truck->direction, 1);
    // Forwards is the truck's own forward, and it stayed on its wheels.
    EXPECT_GT(truck->transform()->position().z, 100.0f);
    // After 15 s of driving with no steering, a drift of a metre would show the truck pulling to
    // one side.
    EXPECT_NEAR(truck->transform()->position().x, 0.0f, 1.0f);
    EXPECT_GT(truck->transform()->up().y, 0.99f);
}

TEST_F(VehicleControllerTest, NegativeThrottleBrakesFirstThenReverses) {
    VehicleController* truck = MakePlayerTruck();
    Simulate(1.0f);
    Input::SetAxis("Throttle", 1.0f);
    Simulate(4.0f);
    const float cruising = truck->speed;
    ASSERT_GT(cruising, 15.0f);

    Input::SetAxis("Throttle", -1.0f);
    // Half a second has to be too short to stop from more than 15 m/s, yet long enough to lose
    // over 3 m/s. If the brakes are made much stronger, this step is the one to shorten.
    Simulate(0.5f);
    EXPECT_EQ(truck->direction, 1) << "still rolling forwards: braking, not reversing";
    EXPECT_LT(truck->speed, cruising - 3.0f);

    Simulate(6.0f);
    EXPECT_EQ(truck->direction, -1);
    EXPECT_GT(truck->speed, 5.0f) << "speed is reported without a sign";
    // Because speed has no sign, the reverse limit is compared as a positive number: 12 plus 0.5.
    // Only `direction` and the falling z below show which way the truck moves.
    EXPECT_LT(truck->speed, truck->maxReverseSpeed + 0.5f);
    const float z = truck->transform()->position().z;
    Simulate(1.0f);
    EXPECT_LT(truck->transform()->position().z, z - 1.0f) << "moving backwards";

    // Throttle forward again: brakes the reverse, then drives forwards.
    Input::SetAxis("Throttle", 1.0f);
    // These 18 frames are too few to cancel the reverse speed, so the direction must still be -1.
    // It changes only once the backward motion has been braked away.
    Simulate(0.3f);
    EXPECT_EQ(truck->direction, -1);
    Simulate(4.0f);
    EXPECT_EQ(truck->direction, 1);
    EXPECT_GT(truck->speed, 5.0f);
}

TEST_F(VehicleControllerTest, DrivingInputReachesOnlyTheControllableActiveVehicleWhileTheCanvasIsShown) {
    struct Case {
        const char* what;
        bool canControl;
        bool isActive;
        bool canvasShown;
        bool drives;
    };
    const Case cases[] = {
        {"all conditions met", true, true, true, true},
        {"cannot be controlled", false, true, true, false},
        {"another vehicle is the active one", true, false, true, false},
        {"driving canvas hidden", true, true, false, false},
    };
    // Each case gets its own strip of ground, at x 20, 40, 60 and 80, with the second truck 30 m
    // ahead of the first.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 20.0f;
        VehicleController* truck = MakeTruck("Truck", {x, 0, 0});
        VehicleController* other = MakeTruck("Other", {x, 0, 30});
        truck->canControl = c.canControl;
        // Exactly one of the two trucks is the target in each case, so "not active" means that
        // another vehicle is, and not that there is none.
        showcase->target = (c.isActive ? truck : other)->transform();
        canvas->SetActive(c.canvasShown);
        // The throttle is still held from the case before. It is released so that the new truck
        // settles without being driven and `start` is its resting place.
        Input::SetAxis("Throttle", 0.0f);
        Simulate(1.0f);
        const Vector3 start = truck->transform()->position();
        Input::SetAxis("Throttle", 1.0f);
        Input::SetAxis("Steering", 1.0f);
        Simulate(3.0f);
        EXPECT_EQ(truck->ObeysDrivingInput(), c.drives);
        const float moved = Vector3::Distance(truck->transform()->position(), start);
        if (c.drives) {
            EXPECT_GT(truck->speed, 10.0f);
            EXPECT_FLOAT_EQ(truck->throttleInput, 1.0f);
        } else {
            EXPECT_LT(moved, 0.05f);
            EXPECT_LT(truck->speed, 0.1f);
            // The controller's own copies of the input must stay at zero too, so a refused truck
            // is one that never took the input, not one that took it and failed to move.
            EXPECT_FLOAT_EQ(truck->throttleInput, 0.0f);
            EXPECT_FLOAT_EQ(truck->steerInput, 0.0f);
        }
        world.Destroy(truck->gameObject());
        world.Destroy(other->gameObject());
        Input::SetAxis("Steering", 0.0f);
        StepFrames(1);
    }
}

TEST_F(VehicleControllerTest, FullBrakeInputStopsItEvenWithThrottleHeld) {
    VehicleController* truck = MakePlayerTruck();
    Simulate(1.0f);
    Input::SetAxis("Throttle", 1.0f);
    Simulate(6.0f);
    ASSERT_GT(truck->speed, 25.0f);

    // The brake is a field on the controller, not an axis. It holds until it is cleared below,
    // while the throttle axis stays at 1 throughout.
    truck->brakeInput = 1.0f;
    Simulate(4.0f);
    EXPECT_LT(truck->speed, 0.5f);
    const Vector3 stopped = truck->transform()->position();
    Simulate(2.0f);
    // Compares positions because a creep would slip under the speed limit above: 0.5 m/s for 2 s
    // is a whole metre, against the 5 cm allowed here.
    EXPECT_LT(Vector3::Distance(truck->transform()->position(), stopped), 0.05f) << "and it stays stopped";
    // A stopped truck keeps its last direction, and the brake must not turn it into reverse.
    EXPECT_EQ(truck->direction, 1);

    truck->brakeInput = 0.0f;
    Simulate(2.0f);
    EXPECT_GT(truck->speed, 5.0f) << "released, it drives on";
}

TEST_F(VehicleControllerTest, EngineToggleStopsAndRestartsIt) {
    VehicleController* truck = MakePlayerTruck();
    Simulate(1.0f);
    Input::SetAxis("Throttle", 1.0f);
    Simulate(5.0f);
    ASSERT_GT(truck->speed, 20.0f);
    EXPECT_GT(truck->engineSoundVolume, 0.0f);

    truck->KillOrStartEngine();
    EXPECT_FALSE(truck->engineRunning);
    // The test applies no brake, so it allows the truck 20 s to roll out, against 4 s under full
    // brake.
    Simulate(20.0f);
    EXPECT_LT(truck->speed, 0.5f) << "no drive with the engine off, throttle or not";
    EXPECT_FLOAT_EQ(truck->engineSoundVolume, 0.0f);

    // The same call toggles both ways. The throttle was never released, so the truck drives off as
    // soon as the engine runs.
    truck->KillOrStartEngine();
    EXPECT_TRUE(truck->engineRunning);
    Simulate(3.0f);
    EXPECT_GT(truck->speed, 10.0f);
    EXPECT_LE(truck->engineSoundVolume, truck->maxEngineSoundVolume);
}

TEST_F(VehicleControllerTest, PositiveSteeringTurnsRight) {
    for (bool tracked : {false, true}) {
        SCOPED_TRACE(tracked ? "tracked" : "wheeled");
        VehicleController* truck = MakePlayerTruck(tracked);
        Simulate(1.0f);
        Input::SetAxis("Throttle", 0.5f);
        Input::SetAxis("Steering", 1.0f);
        // Three seconds must stay short of half a turn. Past 180 degrees DeltaAngle goes negative
        // and a right turn would read as a left one.
        Simulate(3.0f);
        const float turned = Mathf::DeltaAngle(0.0f, Heading(*truck));
        EXPECT_GT(turned, 15.0f);
        EXPECT_GT(truck->transform()->up().y, 0.95f);
        // The next truck starts at the same origin, so this one is destroyed and the axes are
        // zeroed to let its successor settle undriven.
        Input::SetAxis("Throttle", 0.0f);
        Input::SetAxis("Steering", 0.0f);
        world.Destroy(truck->gameObject());
        StepFrames(1);
    }
}

TEST_F(VehicleControllerTest, TrackedMachineTurnsOnTheSpot) {
    VehicleController* excavator = MakePlayerTruck(true);
    Simulate(1.0f);
    const Vector3 start = excavator->transform()->position();
    // Steering alone, with the throttle at zero: the turn has to come from the tracks, and the
    // truck may not wander more than a metre while it turns over 20 degrees.
    Input::SetAxis("Steering", -1.0f);
    Simulate(3.0f);
    EXPECT_LT(Mathf::DeltaAngle(0.0f, Heading(*excavator)), -20.0f);
    EXPECT_LT(Vector3::Distance(excavator->transform()->position(), start), 1.0f);
}

TEST_F(VehicleControllerTest, HandbrakeStopsTheRearWheels) {
    VehicleController* truck = MakePlayerTruck();
    Simulate(1.0f);
    Input::SetAxis("Throttle", 1.0f);
    Simulate(4.0f);
    Input::SetAxis("Throttle", 0.0f);
    const float rolling = truck->speed;
    Input::SetAxis("Handbrake", 1.0f);
    Simulate(1.0f);
    const float braked = truck->speed;
    // Losing more than 5 m/s in the first second tells the handbrake apart from a truck that
    // merely rolls out with the throttle released.
    EXPECT_LT(braked, rolling - 5.0f);
    Simulate(4.0f);
    EXPECT_LT(truck->speed, 0.5f);
}

TEST_F(VehicleControllerTest, ACopiedVehicleDrivesOnItsOwnBody) {
    VehicleController* original = MakeTruck("Truck", {0, 0, 0});
    // Copied before a frame has run but after the wheel list was filled, so the copy's list has to
    // be redirected to its own children. The last expectation checks that through the parent of
    // wheel 0.
    GameObject* copyObject =
        world.Instantiate(*original->gameObject(), Vector3{10, 0, 0}, Quaternion::identity());
    auto* copy = copyObject->GetComponent<VehicleController>();
    ASSERT_NE(copy, nullptr);
    showcase->target = copyObject->transform();
    Simulate(1.0f);
    EXPECT_EQ(copy->wheelCount(), 4);
    Input::SetAxis("Throttle", 1.0f);
    Simulate(3.0f);
    EXPECT_GT(copy->speed, 10.0f);
    // A copy still tied to the first truck's body would push that one instead, and it would not be
    // standing still here.
    EXPECT_LT(original->speed, 0.1f);
    EXPECT_EQ(copy->wheels[0]->gameObject()->transform()->parent(), copyObject->transform());
}

TEST_F(VehicleControllerTest, SurvivesItsBodyLeavingAndReturning) {
    VehicleController* truck = MakePlayerTruck();
    Simulate(1.0f);
    Input::SetAxis("Throttle", 1.0f);
    Simulate(2.0f);
    auto* body = truck->GetComponent<Rigidbody>();
    // The throttle stays held while the body is away, so the truck must rebuild its four wheels
    // and pull off again with no new input.
    body->set_enabled(false);
    Simulate(0.5f);
    EXPECT_EQ(truck->wheelCount(), 0) << "no body, no raycast vehicle";
    body->set_enabled(true);
    Simulate(3.0f);
    EXPECT_EQ(truck->wheelCount(), 4);
    EXPECT_GT(truck->speed, 10.0f);

    // A collider added under the body reshapes it; the vehicle keeps driving.
    GameObject* bed = world.CreateGameObject("Bed", truck->transform());
    // The box sits on a child object, 2 m up and 1 m behind the origin, and joins the shape of the
    // body while the truck is moving.
    bed->AddComponent<BoxCollider>()->center = {0, 2.0f, -1.0f};
    Simulate(1.0f);
    EXPECT_GT(truck->speed, 10.0f);
    world.Destroy(truck->gameObject());
    // Nothing is compared after this. The frames are stepped to show that the world runs on after
    // a truck is destroyed at full throttle.
    Simulate(0.5f);
}

} // namespace
} // namespace gw
