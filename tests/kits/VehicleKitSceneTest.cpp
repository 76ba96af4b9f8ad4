/*
 * Loads a small vehicle scene from JSON and checks that the kit wires itself up and the truck
 * drives. The scene text is parsed, instantiated into the fixture's world and activated. The links
 * between truck, manager, cameras and canvas are checked before the first frame, then the throttle
 * is held until the truck reaches the top speed its scene data gives. Fields that refer to other
 * objects use the ids of the same scene, so a mistyped id breaks the wiring and not the parsing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneLoader.h"
#include "kits/vehicle/ChaseCamera.h"
#include "kits/vehicle/DrivingButtons.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"
#include "tests/engine/WorldFixture.h"

namespace gw {
namespace {

// The kit as a scene declares it: ground, a truck on four wheel objects, the kit's cameras and
// manager, and the driving canvas with its control groups.
constexpr const char* kScene = R"({
  "name": "KitScene",
  "objects": [
    {"id": 1, "name": "Ground",
     "components": [{"type": "MeshCollider", "fields": {
       "vertices": [[-300, 0, -300], [-300, 0, 300], [300, 0, 300], [300, 0, -300]], "triangles": [0, 1, 2, 0, 2, 3]}}]},
    {"id": 2, "name": "Truck",
     "components": [
       {"type": "Rigidbody", "fields": {"mass": 2000}},
       {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2.2, 1, 5]}},
       {"type": "VehicleController", "fields": {"maxspeed": 30, "brakeTorque": 3000, "wheels": [3, 4, 5, 6]}},
       {"type": "VehicleCameraConfig", "fields": {"distance": 9}}],
     "children": [
       {"id": 3, "name": "FL", "position": [-1.1, 0.5, 1.6]},
       {"id": 4, "name": "FR", "position": [1.1, 0.5, 1.6]},
       {"id": 5, "name": "RL", "position": [-1.1, 0.5, -1.6]},
       {"id": 6, "name": "RR", "position": [1.1, 0.5, -1.6]}]},
    {"id": 7, "name": "Showcase", "components": [{"type": "ShowcaseCamera", "enabled": false, "fields": {"target": 2}}]},
    {"id": 8, "name": "ChaseCamera", "components": [{"type": "ChaseCamera", "fields": {"cameraMode": 2}}]},
    {"id": 9, "name": "VehicleKit",
     "components": [{"type": "VehicleSceneManager", "fields": {"showcaseCamera": {"id": 7, "component": "ShowcaseCamera"}, "drivingCanvas": 10}}]},
    {"id": 10, "name": "VKTCanvas",
     "components": [{"type": "DrivingButtons", "fields": {"controlType": 2, "touchButtonsGroup": 11, "steeringWheelGroup": 12}}],
     "children": [
       {"id": 11, "name": "Buttons", "components": [{"type": "TouchAxisButton", "fields": {"axisName": "Throttle", "axisValue": 1}}]},
       {"id": 12, "name": "Wheel"}]}
  ]
})";

class VehicleKitSceneTest : public test::WorldFixture {
  protected:
    // Input is global, so it is reset on both sides of the test and the throttle held at its end
    // does not carry over.
    VehicleKitSceneTest() { Input::Reset(); }
    ~VehicleKitSceneTest() override { Input::Reset(); }
    PhysicsWorld physics{world};
};

TEST_F(VehicleKitSceneTest, ASceneDeclaresADrivableVehicleWithTheKitAroundIt) {
    // References may point forward: the manager at id 9 names canvas 10, and the truck names
    // wheels 3 to 6, which are declared after its components. They can be resolved only once the
    // objects exist.
    auto scene = SceneFile::FromJson(nlohmann::json::parse(kScene), "KitScene");
    std::string error;
    ASSERT_TRUE(scene->Instantiate(world, error)) << error;
    // No frame has run when the next checks are made, so the manager's instance, the active
    // vehicle and the visible control group all have to be in place after activation alone.
    world.ActivatePending();

    auto* truck = world.FindObjectOfType<VehicleController>();
    auto* buttons = world.FindObjectOfType<DrivingButtons>();
    auto* chase = world.FindObjectOfType<ChaseCamera>();
    ASSERT_TRUE(truck && buttons && chase);
    // The showcase camera is disabled in the scene, yet its target still decides which vehicle is
    // active.
    EXPECT_EQ(VehicleSceneManager::Instance()->activePlayerVehicle(), truck);
    EXPECT_EQ(buttons->controlType, DrivingButtons::ControlType::SteeringWheel);
    // The scene's controlType 2 selects the steering wheel, so the touch buttons must be switched
    // off. Finding them by path works although they are inactive.
    EXPECT_FALSE(world.Find("VKTCanvas/Buttons")->activeSelf());
    EXPECT_TRUE(world.Find("VKTCanvas/Wheel")->activeSelf());

    StepFrames(60);
    EXPECT_EQ(truck->wheelCount(), 4);
    Input::SetAxis("Throttle", 1.0f);
    // Ten seconds, enough to reach the scene's maxspeed of 30. At that speed a camera one frame
    // behind would be 30 / 60 = 0.5 m away from its place, far outside the 1e-3 allowed below.
    StepFrames(600);
    EXPECT_NEAR(truck->speed, 30.0f, 1.5f);
    // The chase camera rides beside the wheel of the active vehicle.
    EXPECT_LT(Vector3::Distance(chase->transform()->position(),
                                truck->transform()->TransformPoint(chase->wheelOffset)),
              1e-3f);
}

} // namespace
} // namespace gw
