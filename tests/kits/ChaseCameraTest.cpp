/*
 * Checks how the chase camera picks a vehicle and where it stands relative to it. The scene
 * manager reports the vehicle that the showcase camera's target belongs to, and the chase camera
 * follows that one unless it has a target of its own. Positions and timers change only as frames
 * run, so tests set fields, step frames and then measure. Frames are 1/60 s long, which the angle
 * and delay checks rely on.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "kits/vehicle/ChaseCamera.h"
#include "kits/vehicle/ShowcaseCamera.h"
#include "kits/vehicle/VehicleCameraConfig.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"
#include "tests/engine/MathAssertions.h"
#include "tests/engine/WorldFixture.h"

namespace gw {
namespace {

// Cameras only need vehicles to exist; no physics world is involved.
class ChaseCameraTest : public test::WorldFixture {
  protected:
    // The showcase camera is switched off before the manager exists, so the manager has to find it
    // while disabled. Aiming it at the truck makes the truck the active player vehicle. The loader
    // stands 50 units away, so a camera following the wrong vehicle cannot pass the distance
    // checks.
    ChaseCameraTest() {
        showcase = world.CreateGameObject("Showcase")->AddComponent<ShowcaseCamera>();
        showcase->set_enabled(false);
        manager = world.CreateGameObject("VehicleKit")->AddComponent<VehicleSceneManager>();
        chase = world.CreateGameObject("ChaseCamera")->AddComponent<ChaseCamera>();
        truck = MakeVehicle("Truck", {0, 0, 0});
        loader = MakeVehicle("Loader", {50, 0, 0});
        showcase->target = truck->transform();
        StepFrames(1);
    }

    VehicleController* MakeVehicle(const char* name, Vector3 at) {
        GameObject* o = world.CreateGameObject(name);
        o->transform()->set_position(at);
        return o->AddComponent<VehicleController>();
    }

    // Distance from the camera to the point it frames above the vehicle.
    float DistanceTo(const VehicleController* vehicle, float height) const {
        return Vector3::Distance(chase->transform()->position(),
                                 vehicle->transform()->position() + Vector3::up() * height);
    }

    ShowcaseCamera* showcase = nullptr;
    VehicleSceneManager* manager = nullptr;
    ChaseCamera* chase = nullptr;
    VehicleController* truck = nullptr;
    VehicleController* loader = nullptr;
};

TEST_F(ChaseCameraTest, ActivePlayerVehicleIsWhateverTheShowcaseCameraTargets) {
    EXPECT_EQ(VehicleSceneManager::Instance(), manager);
    EXPECT_EQ(manager->showcaseCamera.get(), showcase) << "found while disabled";
    EXPECT_EQ(manager->activePlayerVehicle(), truck);

    // The point is a child of the loader, so the manager has to look up the hierarchy from the
    // target to reach the vehicle.
    GameObject* cab = world.CreateGameObject("CameraPoint", loader->transform());
    GameObject* crate = world.CreateGameObject("Crate");
    StepFrames(1);
    showcase->target = cab->transform();
    EXPECT_EQ(manager->activePlayerVehicle(), loader) << "a point on the vehicle counts as the vehicle";

    showcase->target = crate->transform();
    // A target that belongs to no vehicle gives null; the loader found just before is not kept.
    EXPECT_EQ(manager->activePlayerVehicle(), nullptr);
    showcase->target = nullptr;
    EXPECT_EQ(manager->activePlayerVehicle(), nullptr);
}

TEST_F(ChaseCameraTest, FollowsItsOwnTargetElseTheActivePlayerVehicle) {
    StepFrames(1);
    EXPECT_EQ(chase->CurrentTarget(), truck->transform());
    EXPECT_NEAR(DistanceTo(truck, chase->tpsHeight), chase->tpsDistance, 1e-3f);

    showcase->target = loader->transform();
    StepFrames(1);
    // The new vehicle is 50 units from the old one, yet one frame is enough for the camera to
    // stand at its full distance.
    EXPECT_NEAR(DistanceTo(loader, chase->tpsHeight), chase->tpsDistance, 1e-3f);

    chase->SetTarget(truck->gameObject());
    StepFrames(1);
    EXPECT_EQ(chase->CurrentTarget(), truck->transform());
    EXPECT_NEAR(DistanceTo(truck, chase->tpsHeight), chase->tpsDistance, 1e-3f);

    // Only the camera's own target is dropped. The showcase camera still aims at the loader, so
    // that is where the camera goes, not back to the truck.
    chase->RemoveTarget();
    StepFrames(1);
    EXPECT_EQ(chase->CurrentTarget(), loader->transform());

    // A destroyed own target falls back the same way.
    chase->SetTarget(truck->gameObject());
    world.Destroy(truck->gameObject());
    StepFrames(2);
    EXPECT_EQ(chase->CurrentTarget(), loader->transform());
}

TEST_F(ChaseCameraTest, StaysPutWithNothingToFollow) {
    showcase->target = nullptr;
    chase->transform()->set_position({1, 2, 3});
    StepFrames(3);
    EXPECT_EQ(chase->CurrentTarget(), nullptr);
    // A tolerance of 0 means the camera must not drift at all while it has no target.
    EXPECT_TRUE(test::VectorNear(chase->transform()->position(), Vector3(1, 2, 3), 0.0f));
}

// The config sits on the loader alone. While the loader is the target its 11 and 3 apply, and on
// return to the truck, which has no config, the camera's own tps values hold again.
TEST_F(ChaseCameraTest, PerVehicleDistanceReplacesTheCameraDefault) {
    auto* config = loader->gameObject()->AddComponent<VehicleCameraConfig>();
    config->distance = 11.0f;
    config->height = 3.0f;
    chase->SetTarget(loader->gameObject());
    StepFrames(1);
    EXPECT_NEAR(DistanceTo(loader, 3.0f), 11.0f, 1e-3f);
    chase->SetTarget(truck->gameObject());
    StepFrames(1);
    EXPECT_NEAR(DistanceTo(truck, chase->tpsHeight), chase->tpsDistance, 1e-3f);
}

TEST_F(ChaseCameraTest, SetOrbitPositionStoresBothAnglesAndRestartsTheResetTimer) {
    // Thirty frames are half a second, enough to bring the timer past 0.4 so that its return to 0
    // can be seen.
    StepFrames(30);
    EXPECT_GT(chase->orbitResetTimer, 0.4f);
    chase->SetOrbitPosition(40.0f, 12.0f);
    EXPECT_FLOAT_EQ(chase->orbitX, 40.0f);
    EXPECT_FLOAT_EQ(chase->orbitY, 12.0f);
    EXPECT_FLOAT_EQ(chase->orbitResetTimer, 0.0f);

    // Without the reset the angles stay for good, and they swing the camera round the vehicle:
    // 40 degrees to the right of straight behind.
    StepFrames(300);
    EXPECT_FLOAT_EQ(chase->orbitX, 40.0f);
    const Vector3 offset = chase->transform()->position() - truck->transform()->position();
    // The truck faces along z, so straight behind it is an offset with x = 0 and negative z; with
    // both signs turned, atan2 gives 0 degrees there. The 12 degree pitch shortens x and z by the
    // same factor and so does not disturb the angle.
    EXPECT_NEAR(std::atan2(-offset.x, -offset.z) * Mathf::Rad2Deg, 40.0f, 0.01f);
}

// The delay is 1 s and fifty frames are about 0.83 s. After the second set, 1.67 s have passed
// since the first, so angles that are still unchanged show that the wait began anew. The last 300
// frames leave almost 5 s for easing back to 0.
TEST_F(ChaseCameraTest, OrbitEasesBackOnlyAfterTheResetDelay) {
    chase->orbitReset = true;
    chase->orbitResetDelay = 1.0f;
    chase->SetOrbitPosition(60.0f, -10.0f);
    StepFrames(50); // 0.83 s
    EXPECT_FLOAT_EQ(chase->orbitX, 60.0f);
    EXPECT_FLOAT_EQ(chase->orbitY, -10.0f);

    // Setting the orbit again restarts the wait.
    chase->SetOrbitPosition(30.0f, 5.0f);
    StepFrames(50);
    EXPECT_FLOAT_EQ(chase->orbitX, 30.0f);

    StepFrames(300);
    EXPECT_NEAR(chase->orbitX, 0.0f, 0.1f);
    EXPECT_NEAR(chase->orbitY, 0.0f, 0.1f);
}

TEST_F(ChaseCameraTest, CameraModesPlaceTheCameraOnTheVehicle) {
    // Turned before the expected points are worked out. With the truck at 90 degrees, an offset
    // applied along the world axes instead of the vehicle's would land elsewhere.
    truck->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    using M = ChaseCamera::CameraMode;
    EXPECT_EQ(static_cast<int>(M::WHEEL), 2);
    struct Case {
        M mode;
        Vector3 expected;
    };
    const Case cases[] = {
        {M::FPS, truck->transform()->TransformPoint(chase->fpsOffset)},
        {M::WHEEL, truck->transform()->TransformPoint(chase->wheelOffset)},
        {M::TOP, Vector3{0, chase->topHeight, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        chase->cameraMode = c.mode;
        StepFrames(1);
        // The truck stands at the origin, so the top view is expected straight above it at
        // topHeight, whatever way the truck faces.
        EXPECT_TRUE(test::VectorNear(chase->transform()->position(), c.expected, 1e-4f));
    }
    // The wheel view looks where the vehicle goes.
    chase->cameraMode = M::WHEEL;
    StepFrames(1);
    EXPECT_TRUE(test::VectorNear(chase->transform()->forward(), truck->transform()->forward(), 1e-4f));
}

TEST_F(ChaseCameraTest, ShowcaseCameraOrbitsItsTargetOnlyWhileEnabled) {
    showcase->set_enabled(true);
    showcase->orbitSpeed = 30.0f;
    StepFrames(60);
    const Vector3 focus = truck->transform()->position() + Vector3::up() * showcase->height;
    EXPECT_NEAR(Vector3::Distance(showcase->transform()->position(), focus), showcase->distance, 1e-3f);
    // Sixty frames at 30 degrees a second make 30 degrees. One frame adds 0.5, so the tolerance of
    // 0.6 allows for being one frame off.
    EXPECT_NEAR(showcase->orbitAngle, 30.0f, 0.6f);

    showcase->set_enabled(false);
    const Vector3 parked = showcase->transform()->position();
    StepFrames(30);
    EXPECT_TRUE(test::VectorNear(showcase->transform()->position(), parked, 0.0f));
}

} // namespace
} // namespace gw
