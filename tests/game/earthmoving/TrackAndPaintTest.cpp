/*
 * Tests two things drawn on surfaces: the scrolling texture of an excavator track and painting on
 * a board with the pointer. The track tests set the speed and direction of a disabled vehicle,
 * step frames and compare the texture offset with a formula based on the game clock. The paint
 * tests turn a wanted texture coordinate into a screen point, paint through it and count black
 * texels. Both depend on frames having run first, so that components have started before anything
 * is measured.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshMaterials.h"
#include "game/earthmoving/DrawOnMesh.h"
#include "game/earthmoving/ExcavatorChainRotation.h"
#include "game/shell/Gui.h"
#include "kits/vehicle/ShowcaseCamera.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"
#include "tests/engine/WorldFixture.h"

namespace gw::test {
namespace {

class TrackScrollTest : public WorldFixture {
  protected:
    TrackScrollTest() {
        GameObject* machine = world.CreateGameObject("Excavator");
        vehicle = machine->AddComponent<VehicleController>();
        vehicle->set_enabled(false); // the test sets speed and direction itself
        GameObject* cam = world.CreateGameObject("Showcase");
        auto* showcase = cam->AddComponent<ShowcaseCamera>();
        showcase->target = machine->transform();
        world.CreateGameObject("VehicleSceneManager")->AddComponent<VehicleSceneManager>()->showcaseCamera =
            showcase;
        GameObject* belt = world.CreateGameObject("TrackLeftBelt", machine->transform());
        surface = belt->AddComponent<MeshMaterials>();
        surface->materials.resize(1);
        track = belt->AddComponent<ExcavatorChainRotation>();
        track->Excavator = machine;
    }
    // Read through material(), the way the track's scroll shows on this one surface.
    float Offset() { return surface->material()->GetTextureOffset("_MainTex").y; }
    // Whether the offset is a whole number of 0.05 steps. The division is compared with its
    // nearest whole number with some slack, because 0.05 has no exact float.
    static bool OnStep(float offset) {
        return std::fabs(offset / 0.05f - std::round(offset / 0.05f)) < 1e-3f;
    }

    VehicleController* vehicle = nullptr;
    MeshMaterials* surface = nullptr;
    ExcavatorChainRotation* track = nullptr;
};

// Speed 5.9 is cut to 5, not rounded to 6. The offset comes from the clock and not from adding up
// frames: at 1 s it is Round(-0.1 x 5 x 1 x 10) / 10 x 0.5 = -0.25. Over the 240 frames, 4 s, it
// falls to about -1 in some twenty steps, well past both closing limits.
TEST_F(TrackScrollTest, TheTrackScrollsInStepsOfAFiftiethWithSpeedAndGameTime) {
    vehicle->speed = 5.9f; // read as 5
    StepFrames(1);
    float last = Offset();
    int changes = 0;
    for (int frame = 0; frame < 240; ++frame) {
        StepFrames(1);
        const float now = Offset();
        EXPECT_TRUE(OnStep(now)) << now;
        // Halves round to the even neighbour, as the engine rounds.
        const float expected = Mathf::Round(-0.1f * 5.0f * Time::time * 10.0f) / 10.0f * 0.5f;
        EXPECT_FLOAT_EQ(now, expected);
        EXPECT_LE(now, last) << "forwards runs the texture one way only";
        if (now != last) ++changes;
        last = now;
    }
    EXPECT_EQ(track->speed, 5);
    EXPECT_GT(changes, 5);
    EXPECT_LT(last, -0.5f);
}

TEST_F(TrackScrollTest, ReversingAtTheSameSpeedScrollsTheOtherWay) {
    vehicle->speed = 8.0f;
    StepFrames(120);
    const float forwards = Offset();
    const float at = Time::time;
    vehicle->direction = -1;
    StepFrames(1);
    // The offset follows the clock, so the reverse picks up the mirror of where forwards would be.
    EXPECT_LT(forwards, 0.0f);
    EXPECT_FLOAT_EQ(Offset(), Mathf::Round(0.1f * 8.0f * Time::time * 10.0f) / 10.0f * 0.5f);
    EXPECT_GT(Offset(), 0.0f);
    // Each of the two offsets is rounded by at most half a step, 0.025, which makes the 0.05. The
    // rest is the scroll that belongs to the one frame between the two readings.
    EXPECT_NEAR(Offset(), -forwards, 0.05f + 8.0f * 0.1f * 0.5f * (Time::time - at));
}

// A speed of 0.4 is cut to 0. Putting 0 into the scroll formula would send the offset back to 0,
// so finding the earlier value, about -0.3, shows that a standing machine skips the write.
TEST_F(TrackScrollTest, AStandingMachineOrOneNotUnderControlLeavesTheTrackAlone) {
    vehicle->speed = 6.0f;
    StepFrames(60);
    const float held = Offset();
    vehicle->speed = 0.4f;
    StepFrames(60);
    EXPECT_FLOAT_EQ(Offset(), held);
    EXPECT_EQ(track->speed, 0);

    GameObject* other = world.CreateGameObject("OtherBelt");
    auto* otherSurface = other->AddComponent<MeshMaterials>();
    otherSurface->materials.resize(1);
    vehicle->canControl = false; // read once, when the track starts
    other->AddComponent<ExcavatorChainRotation>()->Excavator = vehicle->gameObject();
    // The speed is high enough to scroll a controlled track, so an offset of 0 can only come from
    // canControl.
    vehicle->speed = 6.0f;
    StepFrames(60);
    EXPECT_EQ(otherSurface->material()->GetTextureOffset("_MainTex").y, 0.0f);
}

// Puts a camera with the painter at the origin, looking along +z at boards made by Board. Boards
// that name the same texture share one Texture2D, so the shared set is forgotten before and after
// each test; otherwise the marks of one test would be counted in the next.
class PaintTest : public WorldFixture {
  protected:
    PaintTest() {
        Texture2D::ForgetShared();
        Gui::Reset();
        GameObject* cam = world.CreateGameObject("Camera");
        cam->AddComponent<Camera>();
        painter = cam->AddComponent<DrawOnMesh>();
    }
    ~PaintTest() override { Texture2D::ForgetShared(); }

    // A 4 x 2 board facing the camera 5 units ahead, its texture coordinates running left to
    // right and bottom to top.
    GameObject* Board(const std::string& name, bool meshCollider = true, bool texture = true) {
        GameObject* board = world.CreateGameObject(name);
        board->transform()->set_position({0, 0, 5});
        // The collider and the drawn mesh are given the same corners and triangles, so a triangle
        // hit on one has the same number in the other, where the texture coordinates are.
        const std::vector<Vector3> corners{{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}};
        const std::vector<int> triangles{0, 2, 1, 0, 3, 2};
        if (meshCollider) {
            auto* shape = board->AddComponent<MeshCollider>();
            shape->vertices = corners;
            shape->triangles = triangles;
        } else {
            board->AddComponent<BoxCollider>()->size = {4, 2, 0.1f};
        }
        auto* filter = board->AddComponent<MeshFilter>();
        filter->mesh.vertices = corners;
        filter->mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        filter->mesh.subMeshes = {triangles};
        auto* looks = board->AddComponent<MeshMaterials>();
        looks->materials.resize(1);
        if (texture) {
            looks->materials[0].texture = "board";
            // At 100 x 50 texels on a 4 x 2 board, a texel is a square of 0.04 units.
            looks->materials[0].textureSize = {100, 50};
        }
        return board;
    }
    // The screen point that looks at the board's texture coordinate (u, v); tests aim at texel
    // centres so the texel hit does not hang on the last bit of a float.
    static Vector2 ScreenAt(float u, float v) {
        const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
        const float aspect = Gui::screenWidth / Gui::screenHeight;
        const float x = (u * 4 - 2) / 5 / (tanHalf * aspect);
        const float y = (v * 2 - 1) / 5 / tanHalf;
        return {(x + 1) / 2 * Gui::screenWidth, (y + 1) / 2 * Gui::screenHeight};
    }
    // Compares colours exactly, so a texel that was merely darkened would not count.
    static int BlackTexels(const Texture2D& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (t.GetPixel(x, y) == Color::black()) ++n;
        return n;
    }

    // As a member it is built before the constructor body adds any object, and it is destroyed
    // before the base class's world that it refers to.
    PhysicsWorld physics{world};
    DrawOnMesh* painter = nullptr;
};

// u = 0.255 of 100 texels is 25.5 and v = 0.51 of 50 is 25.5, the middle of texel (25, 25). That
// texel is the lower left corner of the 10 x 10 block, not its centre, so the block ends at 34.
TEST_F(PaintTest, PressingOnTheBoardPaintsASquareWhereThePointerIs) {
    GameObject* board = Board("Board");
    StepFrames(2);
    ASSERT_TRUE(painter->PaintAt(ScreenAt(0.255f, 0.51f)));
    const Texture2D& texture = *board->GetComponent<MeshMaterials>()->sharedMaterial()->mainTexture;
    EXPECT_EQ(BlackTexels(texture), 100);
    EXPECT_EQ(texture.GetPixel(25, 25), Color::black());
    EXPECT_EQ(texture.GetPixel(34, 34), Color::black());
    EXPECT_NE(texture.GetPixel(24, 25), Color::black());
    EXPECT_NE(texture.GetPixel(35, 25), Color::black());
    // Holding still paints the same square again: nothing more turns black.
    const auto revision = texture.revision();
    ASSERT_TRUE(painter->PaintAt(ScreenAt(0.255f, 0.51f)));
    EXPECT_EQ(BlackTexels(texture), 100);
    // Each call to PaintAt moves the revision on by exactly one, even when no texel changes
    // colour.
    EXPECT_EQ(texture.revision(), revision + 1);
}

// The window may draw the camera's picture from a view of its own (an orbit round the machine):
// a press then goes through that picture, not through where the game's camera stands.
TEST_F(PaintTest, APictureDrawnFromElsewhereIsPaintedThroughWhereItWasDrawnFrom) {
    GameObject* board = Board("Board");
    Transform* lens = painter->transform();
    lens->set_position({30, 0, 0});
    lens->set_rotation(Quaternion::Euler(0, 90, 0));
    StepFrames(2);
    EXPECT_FALSE(painter->PaintAt(ScreenAt(0.255f, 0.51f))) << "the game's camera looks away from the board";
    // This pose is the one ScreenAt assumes, so the same screen point that just missed must now
    // hit.
    painter->GetComponent<Camera>()->shownFrom = Camera::Pose{{0, 0, 0}, Quaternion::identity()};
    ASSERT_TRUE(painter->PaintAt(ScreenAt(0.255f, 0.51f)));
    const Texture2D& texture = *board->GetComponent<MeshMaterials>()->sharedMaterial()->mainTexture;
    EXPECT_EQ(texture.GetPixel(25, 25), Color::black());
    EXPECT_EQ(BlackTexels(texture), 100);
}

// 0.965 x 100 is 96.5 and 0.91 x 50 is 45.5, so the block starts at texel (96, 45). Only columns
// 96 to 99 and rows 45 to 49 are on the texture, which leaves 4 x 5 texels.
TEST_F(PaintTest, ABlockPastTheEdgeIsCutToTheTexture) {
    GameObject* board = Board("Board");
    StepFrames(2);
    ASSERT_TRUE(painter->PaintAt(ScreenAt(0.965f, 0.91f)));
    const Texture2D& texture = *board->GetComponent<MeshMaterials>()->sharedMaterial()->mainTexture;
    EXPECT_EQ(BlackTexels(texture), 4 * 5);
}

TEST_F(PaintTest, OnlyMeshCollidersWithAMainTextureTakePaint) {
    struct Case {
        bool meshCollider;
        bool texture;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        GameObject* board = Board("Board", c.meshCollider, c.texture);
        StepFrames(2);
        EXPECT_FALSE(painter->PaintAt(ScreenAt(0.5f, 0.5f)));
        const auto& texture = board->GetComponent<MeshMaterials>()->sharedMaterial()->mainTexture;
        // A board without a texture has nothing to count; there the refused paint is the whole
        // check.
        if (texture) {
            EXPECT_EQ(BlackTexels(*texture), 0);
        }
        // The board goes at once, so the next row's board does not stand in the same place as this
        // one.
        world.DestroyImmediate(board);
    }
}

// The press comes in through the input hook during a frame, so the painter's own frame step is
// tested here and not a direct call to PaintAt. The twin stands far to the side, where the pointer
// cannot hit it. The aim lies on a texel border, but a whole block fits either way, so the count
// is still 100.
TEST_F(PaintTest, EveryBoardSharingTheTextureShowsTheMark) {
    GameObject* board = Board("Board");
    GameObject* twin = Board("Twin");
    twin->transform()->set_position({50, 0, 5});
    StepFrames(2);
    world.onInput = [] {
        Input::SetMouseButton(0, true);
        const Vector2 at = PaintTest::ScreenAt(0.5f, 0.5f);
        Input::SetMousePosition({at.x, at.y, 0});
    };
    StepFrames(1);
    // The hook is taken off so that later frames do not press again.
    world.onInput = nullptr;
    const auto& mine = board->GetComponent<MeshMaterials>()->sharedMaterial()->mainTexture;
    EXPECT_EQ(mine, twin->GetComponent<MeshMaterials>()->sharedMaterial()->mainTexture);
    EXPECT_EQ(BlackTexels(*twin->GetComponent<MeshMaterials>()->material()->mainTexture), 100);
}

} // namespace
} // namespace gw::test
