#include "app/window/MenuBackdrop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelFile.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "tests/render/UiFixture.h"

namespace gw::test {
namespace {

const std::filesystem::path kRoot = GROUNDWORKS_SOURCE_DIR;

class MenuBackdropTest : public UiFixture {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(site.Build(kRoot / "assets" / "scenes" / "PlayroundView_2022.json", error)) << error;
    }
    MenuBackdrop site;
};

// The site's world stands beside the game's: the game's stays the current one, and the
// machines there carry every frame their models hang parts and rams on.
TEST_F(MenuBackdropTest, TheMachinesHaveEveryFrameTheirModelsDress) {
    EXPECT_EQ(&World::Current(), &world) << "the backdrop took over the game's world";
    for (const char* file : {"excavator.glb", "dump_truck.glb"}) {
        std::string error;
        const auto model = ModelFile::Read(kRoot / "assets" / "models" / file, error);
        ASSERT_TRUE(model) << error;
        ASSERT_EQ(model->dresses.size(), 1u) << file;
        GameObject* root = site.world().Find(model->dresses[0]);
        ASSERT_NE(root, nullptr) << file << " dresses " << model->dresses[0];
        EXPECT_TRUE(root->activeInHierarchy());
        for (const ModelFile::Part& part : model->parts) {
            EXPECT_TRUE(part.object.empty() || root->transform()->Find(part.object))
                << file << ": " << part.object;
            EXPECT_TRUE(!part.strut || part.aim.empty() || root->transform()->Find(part.aim))
                << file << ": " << part.aim;
        }
        EXPECT_EQ(root->GetComponentInChildren<MeshRenderer>(), nullptr)
            << "the scene's own shapes came along with " << model->dresses[0];
    }
    std::string error;
    MenuBackdrop bare;
    EXPECT_FALSE(bare.Build(kRoot / "assets" / "scenes" / "MainMenuView.json", error));
    EXPECT_NE(error.find("MainMenuView.json"), std::string::npos) << error;
    EXPECT_FALSE(bare.built());
}

// One dig cycle, on the clock alone: it loops, keeps every joint inside the range the game's
// rigs allow, bites into the ground at the pit, tips over the truck's bed and raises dust
// while it does.
TEST_F(MenuBackdropTest, TheExcavatorDigsAndLoadsTheTruckOnALoop) {
    struct Range {
        float MenuBackdrop::Pose::*joint;
        float low, high;
    };
    const Range ranges[] = {{&MenuBackdrop::Pose::swing, 0.0f, 90.0f},
                            {&MenuBackdrop::Pose::boom, -25.0f, 20.0f},
                            {&MenuBackdrop::Pose::arm, -70.0f, 10.0f},
                            {&MenuBackdrop::Pose::bucket, -70.0f, 50.0f}};
    float deepest = 1e9f, overBed = -1e9f;
    size_t dustAtBite = 0, dustAtTip = 0;
    std::vector<PropDrawer::Placement> out;
    const double step = 1.0 / 30.0;
    for (int i = 0; i <= static_cast<int>(MenuBackdrop::kCycleSeconds / step); ++i) {
        const double t = 100.0 * MenuBackdrop::kCycleSeconds + i * step;
        const MenuBackdrop::Pose p = MenuBackdrop::PoseAt(t),
                                 again = MenuBackdrop::PoseAt(t + MenuBackdrop::kCycleSeconds);
        for (const Range& r : ranges) {
            EXPECT_GE(p.*r.joint, r.low - 1e-3f) << "at " << t;
            EXPECT_LE(p.*r.joint, r.high + 1e-3f) << "at " << t;
            EXPECT_NEAR(p.*r.joint, again.*r.joint, 1e-3f) << "the cycle does not loop at " << t;
        }
        out.clear();
        site.Update(t, static_cast<float>(step), 16.0f / 9.0f, out);
        const Vector3 bucket = site.bucket()->position();
        const Vector3 bed = site.bedCentre();
        const bool aboveBed = std::fabs(bucket.x - bed.x) < 1.2f && std::fabs(bucket.z - bed.z) < 2.5f;
        if (p.swing < 5.0f) {
            deepest = std::min(deepest, bucket.y - site.GroundAt(bucket));
            dustAtBite = std::max(dustAtBite, site.dust());
        }
        if (aboveBed && p.bucket < -40.0f) {
            overBed = std::max(overBed, bucket.y - site.bedRim());
            dustAtTip = std::max(dustAtTip, site.dust());
        }
    }
    // Its pin comes down to the pit's floor, so the shell and teeth below it are in the earth.
    EXPECT_LT(deepest, 0.25f) << "the bucket never bites into the ground";
    EXPECT_GT(overBed, 0.0f) << "the bucket never tips out over the truck's bed";
    EXPECT_GT(dustAtBite, 5u) << "no dust where the bucket bites";
    EXPECT_GT(dustAtTip, 5u) << "no dust where the load falls";
    size_t props = 0;
    for (const auto& placement : out)
        props += placement.prop != "puff";
    EXPECT_GT(props, 10u) << "the site is bare";
    // The earth: the bed holds what earlier bucketfuls gave it; the bucket holds its load from
    // the curl until it pours out over the bed.
    const auto heaps = [this](double t) {
        std::vector<PropDrawer::Placement> seen;
        site.Update(t, 0.0f, 16.0f / 9.0f, seen);
        return std::count_if(seen.begin(), seen.end(), [](const auto& p) { return p.prop == "load_heap"; });
    };
    const double second = 101.0 * MenuBackdrop::kCycleSeconds;
    EXPECT_EQ(heaps(second + 1.0), 1) << "reaching out: only the bed's earth";
    EXPECT_EQ(heaps(second + 7.0), 2) << "swinging to the truck: the bucket's load as well";
}

// The site shows only behind the main menu: not on a screen with a camera of its own, not
// under the loading cover, not without the menu's buttons.
class MenuBackdropWantedTest : public UiFixture {};

TEST_F(MenuBackdropWantedTest, TheBackdropShowsOnlyBehindTheMainMenu) {
    canvas->name = "MenuCanvas";
    GameObject* buttons = Element("MainButtons", canvas, {200, 0});
    GameObject* cover = Panel("LoadingOverlay", canvas, {0, 0});
    cover->SetActive(false);
    world.ActivatePending();
    EXPECT_TRUE(MenuBackdrop::Wanted(world));
    cover->SetActive(true);
    EXPECT_FALSE(MenuBackdrop::Wanted(world)) << "under the loading cover";
    cover->SetActive(false);
    GameObject* eye = world.CreateGameObject("Eye");
    eye->AddComponent<Camera>();
    world.ActivatePending();
    EXPECT_FALSE(MenuBackdrop::Wanted(world)) << "with a camera of the screen's own";
    eye->SetActive(false);
    EXPECT_TRUE(MenuBackdrop::Wanted(world));
    buttons->SetActive(false);
    world.DestroyImmediate(buttons);
    EXPECT_FALSE(MenuBackdrop::Wanted(world)) << "on a canvas without the menu's buttons";
}

} // namespace
} // namespace gw::test
