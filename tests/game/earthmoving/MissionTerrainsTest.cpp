/*
 * Checks the terrains of the shipped gameplay scene: which one each digging mission works, how it
 * is shaped and painted, and that digging leaves no lasting mark. Load sets the mission and loads
 * the scene, then returns the keeper whose myTerrain is the ground under test. The parameterised
 * cases only read the maps. The others hide and show a mission terrain, or dig by raising the
 * bucket flags, and compare copies of the maps taken before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/FloatArray3D.h"
#include "engine/terrain/Terrain.h"
#include "game/earthmoving/UpDownGroundT.h"
#include "game/shell/GlobalScripts.h"
#include "tests/game/earthmoving/LoadingSite.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

using G = GlobalScripts;

// The gameplay scene as shipped: which terrain each digging mission works, and that each one
// gives the bucket something to dig and the dirt a layer of its own.
class MissionTerrains : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // Comes before any Load, so the keeper starts with an empty bucket and truck whatever an
        // earlier test left in the static flags.
        ResetDiggingFlags();
    }
    void TearDown() override {
        ResetDiggingFlags();
        GameplayFixture::TearDown();
    }

    UpDownGroundT* Load(int mission) {
        // Must precede the load, since the keeper's choice of terrain depends on it. The result is
        // null if the director or its component is missing, so callers assert on it first.
        G::CurrLevelIndex = mission;
        LoadScene("PlayroundView_2022");
        GameObject* director = Find("Control_ManagerView");
        return director ? director->GetComponent<UpDownGroundT>() : nullptr;
    }

    static FloatArray2D Heights(const Terrain& t) {
        // Reads the whole map into an array of its own, which later digging does not change; the
        // before and after comparisons rely on this.
        const int n = t.terrainData->heightmapResolution();
        return t.terrainData->GetHeights(0, 0, n, n);
    }
    static FloatArray3D Layers(const Terrain& t) {
        const int n = t.terrainData->alphamapResolution();
        return t.terrainData->GetAlphamaps(0, 0, n, n);
    }
};

// Decides which extreme of the height map has to lie at ground level: the lowest point for a heap,
// the highest for a trench.
enum class Site { Heap, Trench };

struct SceneTerrain {
    // Also forms the test's name, so two cases must not share a mission. The object's name need
    // not carry the same number: mission 37 works MissionTerrain36, and 14 and 34 share Terrain.
    int mission;
    std::string object; // the terrain the mission digs
    Site site;
};

class SceneTerrainCases : public MissionTerrains, public ::testing::WithParamInterface<SceneTerrain> {};

TEST_P(SceneTerrainCases, EachDiggingMissionWorksATerrainWithADigSiteOfDirt) {
    const SceneTerrain& c = GetParam();
    UpDownGroundT* keeper = Load(c.mission);
    ASSERT_NE(keeper, nullptr);
    ASSERT_EQ(keeper->Terrain.size(), 5u);
    ASSERT_TRUE(keeper->myTerrain);
    const Terrain& t = *keeper->myTerrain;
    EXPECT_EQ(t.gameObject()->name, c.object);
    EXPECT_TRUE(t.gameObject()->activeInHierarchy());
    EXPECT_EQ(t.gameObject()->tag, "Terrain");

    // In metres above the world's zero: the flat part (its corner) lies at the ground's height, and
    // a heap rises out of it or a trench is cut into it.
    const FloatArray2D h = Heights(t);
    // The heights lie in one block, so a pair of plain pointers can serve the min and max searches
    // below.
    const float* first = h.data();
    const float* last = first + static_cast<size_t>(h.rows()) * static_cast<size_t>(h.columns());
    const float size = t.terrainData->size().y;
    const float base = t.GetPosition().y;
    // A stored height is a fraction of size.y above the terrain's own position. With a base of 8
    // and a size of 20, for instance, 0.1 means 8 + 2 = 10.
    EXPECT_NEAR(base + h(0, 0) * size, 10.0f, 1e-3f);
    if (c.site == Site::Heap) {
        // Nothing may lie below the ground around a heap, and its top must stand more than 1 m
        // above it.
        EXPECT_NEAR(base + *std::min_element(first, last) * size, 10.0f, 1e-3f);
        EXPECT_GT(base + *std::max_element(first, last) * size, 10.0f + 1.0f);
    } else {
        // The mirror case: nothing rises above the ground, and the trench goes more than 0.2 m
        // below it.
        EXPECT_NEAR(base + *std::max_element(first, last) * size, 10.0f, 1e-3f);
        EXPECT_LT(base + *std::min_element(first, last) * size, 10.0f - 0.2f);
    }

    // Grass around, dirt on the site, and every cell's weights still adding up to one.
    const FloatArray3D a = Layers(t);
    // Asserted because the loop reads layers 0 and 1 directly.
    ASSERT_EQ(a.layers(), 2);
    float mostDirt = 0.0f, mostGrass = 0.0f;
    for (int z = 0; z < a.rows(); ++z)
        for (int x = 0; x < a.columns(); ++x) {
            mostGrass = std::max(mostGrass, a(z, x, 0));
            mostDirt = std::max(mostDirt, a(z, x, 1));
            // An assert, so the test stops at the first bad cell instead of reporting thousands.
            ASSERT_NEAR(a(z, x, 0) + a(z, x, 1), 1.0f, 1e-5f);
        }
    // At least one cell has to be pure dirt and one pure grass; a site that is blended everywhere
    // fails.
    EXPECT_EQ(mostDirt, 1.0f);
    EXPECT_EQ(mostGrass, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneTerrainCases,
                         ::testing::Values(SceneTerrain{17, "MissionTerrain17", Site::Heap},
                                           SceneTerrain{21, "MissionTerrain21", Site::Trench},
                                           SceneTerrain{7, "MissionTerrain7", Site::Heap},
                                           SceneTerrain{32, "MissionTerrain32", Site::Heap},
                                           SceneTerrain{37, "MissionTerrain36", Site::Heap},
                                           SceneTerrain{14, "Terrain", Site::Heap},
                                           SceneTerrain{34, "Terrain", Site::Heap}),
                         [](const auto& info) { return "Mission" + std::to_string(info.param.mission); });

// A mission terrain is the only ground under it while it is shown: the play area beneath drops to
// the mission terrain's floor, a dig site's depth under the ground, and comes back exactly when it
// is hidden (as mission 17 hides it once the truck is full).
TEST_F(MissionTerrains, ThePlayAreaDropsAwayUnderAShownMissionTerrainAndComesBackWhenItIsHidden) {
    // Covers two heaps and a trench. The scene is loaded anew for each mission, so every pointer
    // is fetched again inside the loop.
    for (int mission : {17, 21, 7}) {
        SCOPED_TRACE(mission);
        UpDownGroundT* keeper = Load(mission);
        ASSERT_NE(keeper, nullptr);
        Terrain* site = keeper->myTerrain.get();
        const Terrain* ground = Find("Terrain")->GetComponent<Terrain>();
        // Half the size added to the corner gives the centre of the mission terrain, well inside
        // the area that drops.
        const Vector3 middle = site->GetPosition() + site->terrainData->size() * 0.5f;
        const float floor = site->GetPosition().y;
        EXPECT_NEAR(ground->SampleHeight(middle), floor, 1e-3f) << "the play area beneath the dig site";
        EXPECT_LT(floor, 10.0f - 1.0f);
        // Just outside the mission terrain's edge the play area keeps the ground's height.
        const Vector3 outside =
            site->GetPosition() + Vector3{-0.5f, 0.0f, site->terrainData->size().z * 0.5f};
        EXPECT_NEAR(ground->SampleHeight(outside), 10.0f, 1e-3f);

        // No frame is stepped between switching and sampling, so the play area has to follow at
        // once.
        site->gameObject()->SetActive(false);
        // Taken after the first hiding and compared with the second. Exact equality shows that
        // lowering and raising the ground again adds no rounding drift.
        const FloatArray2D back = Heights(*ground);
        EXPECT_NEAR(ground->SampleHeight(middle), 10.0f, 1e-3f) << "nothing falls when the mission hides it";
        site->gameObject()->SetActive(true);
        EXPECT_NEAR(ground->SampleHeight(middle), floor, 1e-3f) << "shown again";
        site->gameObject()->SetActive(false);
        const FloatArray2D again = Heights(*ground);
        EXPECT_TRUE(std::equal(again.data(), again.data() + again.rows() * again.columns(), back.data()))
            << "every hiding gives back the same play area";
        site->gameObject()->SetActive(true);
        EXPECT_NEAR(ground->SampleHeight(middle), floor, 1e-3f) << "shown again";
    }
}

TEST_F(MissionTerrains, DiggingThenRestoringGivesBackTheAuthoredMaps) {
    UpDownGroundT* keeper = Load(17);
    ASSERT_NE(keeper, nullptr);
    const Terrain& t = *keeper->myTerrain;
    // Both copies have to be taken before the first dig, as they stand for the authored state.
    const FloatArray2D heights = Heights(t);
    const FloatArray3D layers = Layers(t);

    // The flags are raised by hand, in place of the bucket's own contact with the ground, and
    // lowered again so that digging ends before the reset.
    G::bucketinGround = G::bucketMoved = true;
    StepFrames(120);
    G::bucketinGround = G::bucketMoved = false;
    const FloatArray2D dug = Heights(t);
    // Makes sure the digging changed something; without that, the comparison after the reset would
    // prove nothing.
    ASSERT_FALSE(std::equal(dug.data(), dug.data() + dug.rows() * dug.columns(), heights.data()));
    FloatArray3D painted = layers;
    // Overwrites the first 20 stored weights with 0.5, so the reset has the texture map to put
    // back as well as the heights.
    std::fill(painted.data(), painted.data() + 2 * 10, 0.5f);
    t.terrainData->SetAlphamaps(0, 0, painted);

    // Called twice on purpose: the second reset must give the same maps as the first, and the log
    // count of 2 shows that both ran to their message.
    keeper->ResetTerrain();
    keeper->ResetTerrain();
    const FloatArray2D back = Heights(t);
    const FloatArray3D layersBack = Layers(t);
    EXPECT_TRUE(std::equal(back.data(), back.data() + back.rows() * back.columns(), heights.data()));
    EXPECT_TRUE(std::equal(layersBack.data(), layersBack.data() + layers.rows() * layers.columns() * 2,
                           layers.data()));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Terrain Reset"), 2);
}

TEST_F(MissionTerrains, QuittingInTheMiddleOfAMissionLeavesTheAuthoredGround) {
    UpDownGroundT* keeper = Load(21);
    ASSERT_NE(keeper, nullptr);
    const Terrain& t = *keeper->myTerrain;
    const FloatArray2D heights = Heights(t);
    // Left raised up to the quit, so the application ends while the bucket is still digging;
    // TearDown lowers them.
    G::bucketinGround = G::bucketMoved = true;
    StepFrames(60);
    // The test does not call ResetTerrain itself. The quit broadcast alone has to bring the
    // heights back, and the log line shows that the reset ran.
    world.BroadcastApplicationQuit();
    const FloatArray2D back = Heights(t);
    EXPECT_TRUE(std::equal(back.data(), back.data() + back.rows() * back.columns(), heights.data()));
    EXPECT_TRUE(Logged("Terrain Reset"));
}

} // namespace
} // namespace gw::test
