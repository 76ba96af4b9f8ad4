#include "engine/render/CameraPicker.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace gw::test {
namespace {

TEST(CameraPickerTest, TheCameraThatCameIntoViewLastIsSeenThrough) {
    Time::Reset();
    World world;
    CameraPicker picker;
    EXPECT_EQ(picker.Pick(world), nullptr);
    auto* chase = world.CreateGameObject("Chase")->AddComponent<Camera>();
    GameObject* rig = world.CreateGameObject("Rig");
    auto* rigCamera = world.CreateGameObject("RigCamera", rig->transform())->AddComponent<Camera>();
    world.ActivatePending();
    // Both appear together: the later in load order wins.
    EXPECT_EQ(picker.Pick(world), rigCamera);
    rig->SetActive(false);
    EXPECT_EQ(picker.Pick(world), chase);
    rig->SetActive(true);
    EXPECT_EQ(picker.Pick(world), rigCamera);
    // The chase camera switched off and on again comes back on top.
    chase->set_enabled(false);
    EXPECT_EQ(picker.Pick(world), rigCamera);
    chase->set_enabled(true);
    EXPECT_EQ(picker.Pick(world), chase);
    world.DestroyImmediate(chase->gameObject());
    EXPECT_EQ(picker.Pick(world), rigCamera);
}

} // namespace
} // namespace gw::test
