#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/SiteDressing.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ModelFile.h"
#include "engine/render/PropDrawer.h"
#include "engine/render/Puffs.h"
#include "game/shell/GlobalScripts.h"
#include "tests/render/WindowRun.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

std::filesystem::path Write(const TempDir& dir, const std::string& text) {
    const auto file = dir.path() / "site.json";
    std::ofstream(file) << text;
    return file;
}

TEST(SiteFile, PlacesTurnsAndScalesEachProp) {
    TempDir dir;
    std::vector<PropDrawer::Placement> out;
    std::string error;
    ASSERT_TRUE(PropDrawer::ReadSite(Write(dir, R"({"props": [
        {"prop": "cone", "at": [1, 10, 2]},
        {"prop": "fence", "at": [5, 10, -3], "yaw": 90, "scale": [2, 1, 1]}]})"),
                                     out, error))
        << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].prop, "cone");
    const Vector3 foot = out[0].matrix.MultiplyPoint(Vector3::zero());
    EXPECT_NEAR(foot.x, 1.0f, 1e-5f);
    EXPECT_NEAR(foot.y, 10.0f, 1e-5f);
    EXPECT_NEAR(foot.z, 2.0f, 1e-5f);
    // Turned a quarter to the right, the fence's x (scaled twice) runs along the world's -z.
    const Vector3 end = out[1].matrix.MultiplyPoint(Vector3{1, 0, 0});
    EXPECT_NEAR(end.x, 5.0f, 1e-4f);
    EXPECT_NEAR(end.z, -5.0f, 1e-4f);
}

// A broken file adds nothing, and says which file and why; the site is then left bare.
TEST(SiteFile, RefusesWhatIsNotAPlacementList) {
    const char* broken[] = {
        "not json",
        R"({"things": []})",
        R"({"props": {"prop": "cone"}})",
        R"({"props": [{"prop": "cone"}]})",
        R"({"props": [{"prop": 3, "at": [0, 0, 0]}]})",
        R"({"props": [{"prop": "cone", "at": [0, 0]}]})",
        R"({"props": [{"prop": "cone", "at": [0, 0, "x"]}]})",
        R"({"props": [{"prop": "cone", "at": [0, 0, 0], "scale": "big"}]})",
        R"({"props": [{"prop": "cone", "at": [0, 0, 0], "yaw": "left"}]})",
        R"({"props": [{"prop": "cone", "at": [0, 0, 0]}, {"prop": "cone", "at": [0, 1e400, 0]}]})",
    };
    for (const char* text : broken) {
        TempDir dir;
        std::vector<PropDrawer::Placement> out;
        std::string error;
        EXPECT_FALSE(PropDrawer::ReadSite(Write(dir, text), out, error)) << text;
        EXPECT_TRUE(out.empty()) << text;
        EXPECT_NE(error.find("site.json"), std::string::npos) << text << ": " << error;
    }
}

// Every prop a committed site file names is a model the generator wrote: a renamed prop would
// leave its place bare without a word.
TEST(SiteFile, EveryCommittedSiteNamesModelsThatExist) {
    const std::filesystem::path root = GROUNDWORKS_SOURCE_DIR;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "assets" / "sites")) {
        std::vector<PropDrawer::Placement> out;
        std::string error;
        ASSERT_TRUE(PropDrawer::ReadSite(entry.path(), out, error)) << error;
        EXPECT_FALSE(out.empty()) << entry.path();
        for (const auto& p : out)
            EXPECT_TRUE(std::filesystem::exists(root / "assets" / "models" / "props" / (p.prop + ".glb")))
                << entry.path() << " names " << p.prop;
        ++files;
    }
    EXPECT_EQ(files, 44u) << "one site per mission";
}

// Under Xvfb: mission 11's dump truck stands on the gravel road to the quarry gate, with hills
// on the horizon where the sky met the endless lawn before.
TEST(SiteDressingShot, TheRoadAndTheHillsAreDrawn) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string command;
    ASSERT_TRUE(
        RunInWindow(dir, "1280x720", {"--scene PlayroundView_2022", "--mission 11", "--seconds 3"}, command))
        << command << " failed";
    const Picture picture((dir.path() / "shot.png").string());
    ASSERT_EQ(picture.width(), 1280);
    long hills = 0;
    for (int y = 190; y < 280; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Rgb p = picture.At(x, y);
            if (Hue(p, 95, 190, 0.05f, 0.45f) && p.saturation() < 0.4f) ++hills;
        }
    EXPECT_GT(hills, 20000) << "too little of the hills on the horizon";
    for (const auto& [x, y] : {std::pair{380, 560}, std::pair{900, 560}}) {
        const Rgb p = picture.At(x, y);
        EXPECT_TRUE(p.saturation() < 0.2f && p.value() > 0.2f && p.value() < 0.7f)
            << "no gravel road at (" << x << ", " << y << "): " << p.r << " " << p.g << " " << p.b;
    }
    for (const std::string& line : GameLog(dir))
        EXPECT_EQ(line.find("Site:"), std::string::npos) << line;
}

// Under Xvfb: once mission 11's truck drives off, its exhaust puffs rise dark over its cab.
TEST(SiteDressingShot, AMachineOnTheMoveSmokes) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const auto script = dir.path() / "drive.gws";
    std::ofstream(script) << "at 3.6 click MissionCanvas/Briefing/PlayButton\n"
                             "at 6 call AutoDriver AutoDriver.Go 70 -126\n";
    std::string command;
    ASSERT_TRUE(RunInWindow(
        dir, "1280x720",
        {"--scene PlayroundView_2022", "--mission 11", "--seconds 9", "--script '" + script.string() + "'"},
        command))
        << command << " failed";
    const Picture picture((dir.path() / "shot.png").string());
    long smoke = 0;
    for (int y = 165; y < 250; ++y)
        for (int x = 650; x < 740; ++x) {
            const Rgb p = picture.At(x, y);
            if (p.saturation() < 0.2f && p.value() > 0.2f && p.value() < 0.65f) ++smoke;
        }
    EXPECT_GT(smoke, 400) << "too little exhaust over the cab";
}

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

const Puffs::Kind kTestPuff{{0.5f, 0.5f, 0.5f, 0.6f}, 2.0f, 0.5f, 2.5f, 1.0f, 0.0f};

// A puff rises and grows over its life, fades out at its end and is gone after it; a burst
// larger than the limit keeps only the newest.
TEST(Puffs, RiseGrowFadeAndStayBounded) {
    Puffs puffs;
    puffs.Emit({0, 10, 0}, {0, 0, 0}, kTestPuff);
    std::vector<PropDrawer::Placement> early, late;
    puffs.Step(0.5f);
    puffs.Place("puff", early);
    puffs.Step(1.4f);
    puffs.Place("puff", late);
    ASSERT_EQ(early.size(), 1u);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(early[0].prop, "puff");
    EXPECT_GT(late[0].matrix.at(1, 3), early[0].matrix.at(1, 3) + 1.0f) << "it rises";
    EXPECT_GT(late[0].matrix.at(0, 0), early[0].matrix.at(0, 0)) << "it grows";
    EXPECT_LT(late[0].tint.a, early[0].tint.a) << "it fades";
    EXPECT_LT(early[0].tint.a, 0.999f) << "drawn see-through";
    puffs.Step(0.2f);
    EXPECT_EQ(puffs.size(), 0u) << "gone after its life";

    for (size_t i = 0; i < Puffs::kMost + 50; ++i)
        puffs.Emit({static_cast<float>(i), 0, 0}, {}, kTestPuff);
    EXPECT_EQ(puffs.size(), Puffs::kMost);
    std::vector<PropDrawer::Placement> all;
    puffs.Place("puff", all);
    EXPECT_NEAR(all.back().matrix.at(0, 3), static_cast<float>(Puffs::kMost + 49), 1.0f)
        << "the newest is kept";
}

// Two runs let out the same puffs in the same places: the window's pictures stay repeatable.
TEST(Puffs, TheSameOnEveryRun) {
    auto run = [] {
        Puffs p;
        for (int i = 0; i < 20; ++i)
            p.Emit({0, 0, 0}, {1, 0, 0}, kTestPuff);
        p.Step(0.3f);
        std::vector<PropDrawer::Placement> out;
        p.Place("puff", out);
        return out;
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].matrix.at(0, 3), b[i].matrix.at(0, 3));
}

} // namespace
} // namespace gw::test

namespace gw::test {
namespace {

// Mission 17 worked by its axes, as its scenario works it, with the window's dressing following
// each frame.
class SiteDressingDust : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        world.onRender = [this] { dressing.Update(world, Time::deltaTime); };
        LoadMission(17);
    }
    void Hold(const char* axis, float value, int frames) {
        Input::SetAxis(axis, value);
        StepFrames(frames);
        Input::SetAxis(axis, 0.0f);
        StepFrames(1);
    }
    // Puffs within `metres` of `part`.
    size_t PuffsNear(const char* part, float metres) {
        std::vector<PropDrawer::Placement> out;
        dressing.puffs().Place("puff", out);
        const Vector3 at = Find(part)->transform()->position();
        return static_cast<size_t>(std::count_if(out.begin(), out.end(), [&](const PropDrawer::Placement& p) {
            return (p.matrix.MultiplyPoint(Vector3::zero()) - at).magnitude() < metres;
        }));
    }
    SiteDressing dressing;
};

constexpr const char* kBucket = "Excavator/Cab/Boom/Arm/ExcavatorBucket";

// The bucket digs the dig site's heap, which stands above the ground the terrains give: the
// dust comes up where it bites all the same. Swung round with the cab, the full bucket keeps its
// load and raises none; tipped out over the truck, it does.
TEST_F(SiteDressingDust, TheBucketRaisesDustWhereItDigsAndTipsButNotAsItSwings) {
    StepFrames(59);
    Hold("Joystick Move Y", 1.0f, 10); // the arm down into the heap
    EXPECT_GE(PuffsNear(kBucket, 2.5f), 1u) << "no dust where the bucket went into the heap";
    Hold("Horizontal", -1.0f, 10); // the bucket curled full
    ASSERT_TRUE(GlobalScripts::bucketfilled) << "the scenario's dig no longer fills the bucket";
    EXPECT_GE(PuffsNear(kBucket, 2.5f), 3u) << "no dust where the bucket bit the heap";
    Hold("Joystick Move Y", -1.0f, 55); // the arm out of the heap
    StepFrames(100);                    // the dig's dust settles
    const size_t before = dressing.puffs().size();
    Input::SetAxis("Mouse X", 1.0f);
    Input::SetAxis("Joystick Move X", 1.0f);
    StepFrames(49); // swung over the truck
    Input::SetAxis("Mouse X", 0.0f);
    Input::SetAxis("Joystick Move X", 0.0f);
    StepFrames(1);
    EXPECT_LE(dressing.puffs().size(), before) << "dust as the full bucket swung round";
    Hold("Mouse Y", -1.0f, 14);   // the boom down over the bed
    Hold("Horizontal", 1.0f, 30); // tipped out
    EXPECT_GT(PuffsNear(kBucket, 3.0f), 3u) << "no dust where the load fell out";
}

// Where the scene shows a solid sphere for an effect, the window draws its own: a coin taken flies
// up spinning over the machine in its glow, and a crash smokes and burns in puffs, for as long as
// the scene shows them; the spheres themselves are dressed with nothing.
TEST_F(SiteDressingDust, PickUpsAndCrashesShowAsAFlyingCoinAndAsSmokeAndFlames) {
    StepFrames(30);
    GameObject* glow = Find("Truck/PickupGlow0");
    ASSERT_NE(glow, nullptr);
    auto coinHeights = [&] {
        dressing.drawer().frame().clear();
        StepFrames(1);
        std::vector<float> heights;
        const Vector3 at = glow->transform()->position();
        for (const PropDrawer::Placement& p : dressing.drawer().frame()) {
            const Vector3 c = p.matrix.MultiplyPoint(Vector3::zero());
            if (p.prop == "coin_rim" && std::hypot(c.x - at.x, c.z - at.z) < 0.1f)
                heights.push_back(c.y - at.y);
        }
        return heights;
    };
    EXPECT_TRUE(coinHeights().empty()) << "a coin over the truck before any was taken";
    glow->SetActive(true);
    const auto early = coinHeights();
    StepFrames(20);
    const auto late = coinHeights();
    ASSERT_EQ(early.size(), 1u);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_GT(late[0], early[0] + 0.3f) << "the taken coin does not fly up";
    glow->SetActive(false);
    EXPECT_TRUE(coinHeights().empty()) << "the coin outlives the scene's glow";

    // Smoke is dark, flames orange: each counted by its own colour near where it burns.
    const auto dark = [](const Color& c) { return c.r < 0.2f; }; // darker than exhaust
    const auto orange = [](const Color& c) { return c.r > 0.9f && c.b < 0.3f; };
    for (const auto& [part, looks] :
         {std::pair{"Truck/CrashSmoke", +dark}, std::pair{"Truck/CrashFlames", +orange}}) {
        ASSERT_NE(Find(part), nullptr) << part;
        auto count = [&, part = part, looks = looks] {
            std::vector<PropDrawer::Placement> out;
            dressing.puffs().Place("puff", out);
            const Vector3 at = Find(part)->transform()->position();
            return std::count_if(out.begin(), out.end(), [&](const PropDrawer::Placement& p) {
                return looks(p.tint) && (p.matrix.MultiplyPoint(Vector3::zero()) - at).magnitude() < 3.0f;
            });
        };
        EXPECT_EQ(count(), 0) << part;
        Find(part)->SetActive(true);
        StepFrames(20);
        EXPECT_GE(count(), 2) << part << " lets out no puffs";
        Find(part)->SetActive(false);
    }

    std::string error;
    const auto standIn = ModelFile::Read(
        std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "models" / "effects.glb", error);
    ASSERT_TRUE(standIn) << error;
    for (const char* sphere : {"PickupGlow0", "PickupGlow1", "PickupGlow2", "CrashSmoke", "CrashFlames"})
        EXPECT_NE(std::find(standIn->dresses.begin(), standIn->dresses.end(), sphere), standIn->dresses.end())
            << sphere << " would still be drawn as a solid sphere";
}

} // namespace
} // namespace gw::test
