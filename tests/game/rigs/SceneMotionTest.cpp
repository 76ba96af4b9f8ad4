/*
 * Runs small self-moving components for a known number of frames and compares the resulting pose
 * or text with values worked out by hand. The tests rely on a fixed frame of 1/60 second, so a
 * rate per second times frames / 60 gives the expected movement. They share nothing but the
 * fixture's world, the random generator and the Gui's record of drawn labels, and the latter two
 * are reset where they are used.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "game/rigs/CameraShake.h"
#include "game/rigs/Movement.h"
#include "game/rigs/ObjectRotaion.h"
#include "game/rigs/ObjectRotaion1.h"
#include "game/rigs/Tweening.h"
#include "game/rigs/fpsDisplay.h"
#include "game/rigs/imagerotate.h"
#include "game/shell/Gui.h"
#include "tests/engine/MathAssertions.h"
#include "tests/engine/WorldFixture.h"

namespace gw::test {
namespace {

using SceneMotionTest = WorldFixture;

TEST_F(SceneMotionTest, TheShakenCameraStaysWithinThreeAndAHalfUnitsAndKeepsItsDepth) {
    // Fixed seeds make each run of the shake repeatable, and a failure names the seed that caused
    // it.
    for (std::uint32_t seed : {1u, 7u, 42u, 1234u}) {
        Random::InitState(seed);
        GameObject* cam = world.CreateGameObject("Camera");
        cam->transform()->set_position({10, 20, 30});
        cam->AddComponent<CameraShake>();
        float widest = 0.0f;
        bool moved = false;
        // 3000 frames are 50 seconds, long enough for a slow drift out of bounds to show.
        for (int frame = 0; frame < 3000; ++frame) {
            StepFrames(1);
            const Vector3 offset = cam->transform()->position() - Vector3{10, 20, 30};
            EXPECT_EQ(offset.z, 0.0f);
            // The limit applies to x and y separately, not to the length of the offset.
            widest = std::max({widest, std::fabs(offset.x), std::fabs(offset.y)});
            // The squared length passes 0.01 once the camera is more than 0.1 units away, which
            // rules out a shake that stays within bounds by hardly moving.
            moved = moved || offset.sqrMagnitude() > 0.01f;
        }
        EXPECT_LE(widest, 3.5f) << "seed " << seed;
        EXPECT_TRUE(moved);
        // The camera goes at once, so the next seed starts with a fresh one at the same place.
        world.DestroyImmediate(cam);
    }
}

TEST_F(SceneMotionTest, TheSpinnersTurnAsTheyShould) {
    GameObject* windUp = world.CreateGameObject("WindUp");
    auto* spinner = windUp->AddComponent<ObjectRotaion>();
    GameObject* steady = world.CreateGameObject("Steady");
    steady->AddComponent<ObjectRotaion1>();
    GameObject* picture = world.CreateGameObject("Picture");
    picture->AddComponent<imagerotate>()->speed = 90;
    GameObject* drifter = world.CreateGameObject("Drifter");
    drifter->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    drifter->AddComponent<Movement>();
    StepFrames(5);
    // The wind-up turns 0, 30, 60, 90, 120 degrees on successive frames.
    EXPECT_FLOAT_EQ(spinner->rotation(), 150.0f);
    // The five turns add up to 0 + 30 + 60 + 90 + 120 = 300 degrees, while rotation() already
    // holds the 150 due on the next frame.
    EXPECT_TRUE(SameRotation(windUp->transform()->rotation(), Quaternion::Euler(0, 0, 300), 1e-4f));
    EXPECT_TRUE(
        SameRotation(steady->transform()->rotation(), Quaternion::Euler(0, 50.0f * 5 / 60, 0), 1e-4f));
    // At 90 degrees a second, five frames turn the picture 7.5 degrees; the steady spinner above,
    // at 50, turns about 4.17.
    EXPECT_TRUE(
        SameRotation(picture->transform()->rotation(), Quaternion::Euler(0, 0, 90.0f * 5 / 60), 1e-4f));
    // (3, 3, 3) a second along its own axes: its x is the world's -z.
    EXPECT_TRUE(VectorNear(drifter->transform()->position(), Vector3{3, 3, -3} * (5.0f / 60.0f), 1e-4f));
}

TEST_F(SceneMotionTest, ThePanelSpringsInFromTheRightAndWaitsThereWhenHidden) {
    GameObject* panel = world.CreateGameObject("Panel");
    panel->transform()->set_localPosition({90, 12, 0});
    panel->AddComponent<Tweening>();
    StepFrames(1);
    StepFrames(15);
    EXPECT_LT(std::fabs(panel->transform()->localPosition().x), 20.0f) << "most of the way in";
    StepFrames(30);
    // After 46 frames the panel must sit exactly on its goal, not merely near it, and its height
    // of 12 is untouched.
    EXPECT_EQ(panel->transform()->localPosition(), Vector3(0, 12, 0));
    // Hiding resets the position during the call itself, with no frame in between, and sets the
    // height to 0 too.
    panel->SetActive(false);
    EXPECT_EQ(panel->transform()->localPosition(), Vector3(90, 0, 0));
}

TEST_F(SceneMotionTest, TheFrameTimeReadoutSmoothsAndFormats) {
    Gui::Reset();
    GameObject* o = world.CreateGameObject("Fps");
    auto* display = o->AddComponent<fpsDisplay>();
    // The readout is smoothed, so it gets 200 frames to settle on 1/60 second, which is 16.67 ms
    // and prints as 16.7.
    StepFrames(200);
    EXPECT_NEAR(display->deltaTime, 1.0f / 60.0f, 1e-5f);
    EXPECT_EQ(display->Readout(), "16.7 ms (60 fps)");
    // One label after 200 frames shows that the record does not pile up from frame to frame.
    ASSERT_EQ(Gui::Drawn().size(), 1u);
    EXPECT_EQ(Gui::Drawn()[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(Gui::Drawn()[0].style.fontSize, static_cast<int>(Gui::screenHeight * 2 / 20));
    EXPECT_FLOAT_EQ(Gui::Drawn()[0].rect.height, Gui::screenHeight * 2 / 100);
}

} // namespace
} // namespace gw::test
