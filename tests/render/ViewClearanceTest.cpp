#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/ViewClearance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/GlobalScripts.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets";

// Whether anything stands between `from` and `to`.
bool Blocked(const ViewClearance& clearance, Vector3 from, Vector3 to) {
    for (const ViewClearance::Box& box : clearance.Boxes()) {
        float share = 0.0f;
        if (ViewClearance::Enters(box, from, to, share)) return true;
    }
    return false;
}

// Whether `point` is within `distance` of a box (measured along its own axes).
bool Near(const ViewClearance& clearance, Vector3 point, float distance) {
    for (const ViewClearance::Box& box : clearance.Boxes()) {
        const Vector3 p = box.toLocal.MultiplyPoint(point);
        if (p.x > box.lo.x - distance && p.x < box.hi.x + distance && p.y > box.lo.y - distance &&
            p.y < box.hi.y + distance && p.z > box.lo.z - distance && p.z < box.hi.z + distance)
            return true;
    }
    return false;
}

struct ViewCase {
    const char* name;
    float rackYaw;      // a rack stands at the origin, turned so
    Vector3 focus, eye; // the machine's point and where the camera would look from
    bool pulled;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

// The shipped rack is 2.8 m across (x), 1.1 m deep (z), 3.2 m tall.
const ViewCase kViews[] = {
    {"EyeBehindTheRack", 0.0f, {0.0f, 1.5f, -5.0f}, {0.0f, 2.0f, 4.0f}, true},
    {"EyeInsideTheRack", 0.0f, {0.0f, 1.5f, -5.0f}, {0.3f, 1.5f, 0.1f}, true},
    {"EyeJustBesideTheRack", 0.0f, {0.0f, 1.5f, -5.0f}, {1.6f, 1.5f, 0.0f}, true},
    {"ClearLineBeside", 0.0f, {3.0f, 1.5f, -5.0f}, {3.0f, 2.0f, 4.0f}, false},
    {"OverTheTop", 0.0f, {0.0f, 5.0f, -5.0f}, {0.0f, 5.0f, 4.0f}, false},
    // Turned a quarter, the rack reaches 1.4 m along z and only 0.55 m across (each and the margin).
    {"TurnedRackLeavesTheLineFree", 90.0f, {1.5f, 1.5f, -5.0f}, {1.5f, 2.0f, 4.0f}, false},
    {"TurnedRackBlocksItsLength", 90.0f, {-5.0f, 1.5f, 1.0f}, {4.0f, 2.0f, 1.0f}, true},
    // The machine itself in the rack (forks in a bay): the rack does not push the view away.
    {"FocusInsideTheRack", 0.0f, {0.2f, 1.5f, 0.0f}, {0.0f, 2.0f, -6.0f}, false},
};

class ViewClearanceTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewClearanceTest, TheEyeComesInFrontOfTheRack) {
    ViewClearance clearance;
    clearance.Load(kAssets / "models");
    World world;
    const ViewCase& c = GetParam();
    clearance.Dress(world, {{"rack", Mat4::TRS({}, Quaternion::Euler(0.0f, c.rackYaw, 0.0f), Vector3::one())},
                            {"tree", Mat4::TRS({0.0f, 0.0f, 2.0f}, Quaternion::identity(), Vector3::one())}});
    ASSERT_EQ(clearance.Boxes().size(), 1u) << "the rack stands solid, the tree does not";
    Vector3 eye = c.eye;
    EXPECT_EQ(clearance.Clear(c.focus, eye), c.pulled);
    if (!c.pulled) {
        EXPECT_EQ(eye, c.eye);
        return;
    }
    EXPECT_FALSE(Blocked(clearance, c.focus, eye)) << "still looking through the rack";
    // On the way from the machine to where the camera was, a margin short of the rack.
    const Vector3 way = c.eye - c.focus, got = eye - c.focus;
    EXPECT_NEAR(Vector3::Distance(c.focus + way.normalized() * got.magnitude(), eye), 0.0f, 1e-3f);
    EXPECT_LT(got.magnitude(), way.magnitude());
    // Only as far as needed: the margin off the rack, not more.
    EXPECT_FALSE(Near(clearance, eye, ViewClearance::kMargin * 0.95f)) << "too near the rack";
    EXPECT_TRUE(Near(clearance, eye, ViewClearance::kMargin * 1.05f)) << "pulled in further than needed";
}

INSTANTIATE_TEST_SUITE_P(Views, ViewClearanceTest, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

// Mission 24 as the window dresses it: the rack beside the pick-up and the bay's own rack, once
// the scene's bay is there; a view from beyond the bay's rack comes in front of it.
class MissionViewClearanceTest : public GameplayFixture {};

TEST_F(MissionViewClearanceTest, TheForkliftBaysRackAndTheSitesRackStandSolid) {
    PlayerPrefs::SetInt("Tank1", 44);
    GlobalScripts::CurrLevelIndex = 24;
    LoadScene("PlayroundView_2022");
    std::vector<PropDrawer::Placement> site;
    std::string error;
    ASSERT_TRUE(PropDrawer::ReadSite(kAssets / "sites" / "mission_24.json", site, error)) << error;
    ViewClearance clearance;
    clearance.Load(kAssets / "models");
    clearance.Dress(world, site);
    GameObject* goals = Find("HaulMission24");
    GameObject* bay = Find("HaulMission24/PickupBay");
    ASSERT_NE(goals, nullptr);
    ASSERT_NE(bay, nullptr);
    // The site's rack, the crates and the cabin; the bay's rack once the objective shows the bay.
    ASSERT_FALSE(bay->activeInHierarchy());
    EXPECT_EQ(clearance.Boxes().size(), 3u);
    goals->SetActive(true);
    ASSERT_TRUE(bay->activeInHierarchy());
    EXPECT_EQ(clearance.Boxes().size(), 4u);

    const Vector3 atBay = bay->transform()->position() + Vector3{0.0f, 1.5f, 0.0f};
    Vector3 eye = atBay + Vector3{0.0f, 0.5f, 9.0f}; // beyond the rack past the bay (5.4 to 6.6 m)
    ASSERT_TRUE(clearance.Clear(atBay, eye));
    EXPECT_LT(eye.z - atBay.z, 5.4f);
    EXPECT_GT(eye.z - atBay.z, 4.0f);
}

} // namespace
} // namespace gw::test
