#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/HeapViews.h"
#include "tests/render/WindowRun.h"

namespace gw::test {
namespace {

// A bed like the dump truck's: a 2.3 x 4.7 m floor centred 2.5 m ahead of the tail, 1.5 m of heap
// at most, earth leaving over the tail (-z).
const HeapViews::Hold kBed{{0.0f, 0.17f, 2.5f}, {0, 1, 0}, {0, 0, -1}, 2.3f, 4.7f, 1.5f, {0.0f, 0.0f, -2.4f}};

// The unit heap's footprint corners and crown, where a matrix puts them.
struct Reach {
    float xMin = 1e9f, xMax = -1e9f, yMax = -1e9f, zMin = 1e9f, zMax = -1e9f;
    float volume = 0.0f;
};
Reach ReachOf(const Mat4& m) {
    Reach r;
    for (const Vector3 corner : {Vector3{-0.5f, 0, -0.5f}, Vector3{0.5f, 0, -0.5f}, Vector3{-0.5f, 0, 0.5f},
                                 Vector3{0.5f, 0, 0.5f}, Vector3{0, 1, 0}}) {
        const Vector3 p = m.MultiplyPoint(corner);
        r.xMin = std::min(r.xMin, p.x);
        r.xMax = std::max(r.xMax, p.x);
        r.yMax = std::max(r.yMax, p.y);
        r.zMin = std::min(r.zMin, p.z);
        r.zMax = std::max(r.zMax, p.z);
    }
    const Vector3 x{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, y{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        z{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    r.volume = Vector3::Dot(x, Vector3::Cross(y, z));
    return r;
}

// Fill and tip together: a heap grows with its amount and stays inside the bed, tipped or not;
// tipped, it slides to the tail and what would pass it has gone over, so less is left; an empty
// bed shows nothing.
TEST(HeapShape, GrowsWithTheFillAndSlidesToTheTailWithTheTip) {
    struct Case {
        float amount, tipDegrees;
        bool drawn;
        float tailAtMost; // the heap's nearest point to the tail, at most this far from it
    };
    const float tail = kBed.floor.z - kBed.length / 2;
    const Case cases[] = {
        {0.0f, 0.0f, false, 0.0f},   {0.0f, 40.0f, false, 0.0f}, {-0.5f, 0.0f, false, 0.0f},
        {0.45f, 0.0f, true, 1.2f},   {0.75f, 0.0f, true, 0.9f},  {1.0f, 0.0f, true, 0.2f},
        {1.0f, 10.0f, true, 0.2f},   {1.6f, 0.0f, true, 0.2f},   {1.0f, 26.0f, true, 0.01f},
        {0.45f, 40.0f, true, 0.01f}, {1.0f, 45.0f, true, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("amount " + std::to_string(c.amount) + ", tip " + std::to_string(c.tipDegrees));
        const auto m = HeapViews::Shape(kBed, c.amount, HeapViews::BedSlide(c.tipDegrees));
        ASSERT_EQ(m.has_value(), c.drawn);
        if (!m) continue;
        const Reach r = ReachOf(*m);
        EXPECT_GT(r.volume, 0.0f) << "turned inside out";
        EXPECT_GE(r.xMin, -kBed.width / 2 - 1e-4f);
        EXPECT_LE(r.xMax, kBed.width / 2 + 1e-4f);
        EXPECT_LE(r.yMax, kBed.floor.y + kBed.height + 1e-4f);
        EXPECT_LE(r.zMax, kBed.floor.z + kBed.length / 2 + 1e-4f) << "through the front wall";
        EXPECT_GE(r.zMin, tail - 1e-4f) << "hanging out over the tail";
        EXPECT_LE(r.zMin - tail, c.tailAtMost);
        // Seated: the footprint's corners lie on the floor, the crown above it.
        for (const Vector3 corner : {Vector3{-0.5f, 0, -0.5f}, Vector3{0.5f, 0, 0.5f}})
            EXPECT_NEAR(m->MultiplyPoint(corner).y, kBed.floor.y, 1e-4f) << "off the floor";
        EXPECT_GT(m->MultiplyPoint({0, 1, 0}).y, kBed.floor.y + 0.1f);
    }
    // More earth, a bigger heap: each load shows.
    float last = 0.0f;
    for (const float amount : {0.2f, 0.45f, 0.56f, 0.75f, 1.0f}) {
        const float volume = ReachOf(*HeapViews::Shape(kBed, amount, 0.0f)).volume;
        EXPECT_GT(volume, last * 1.15f) << "amount " << amount;
        last = volume;
    }
    // The further up the bed, the further the earth slides and the less of it is left in the bed,
    // its crown leaning to the tail; the slide starts only once loose earth moves.
    float slid = 0.0f, left = 1e9f;
    for (const float tip : {0.0f, 12.0f, 20.0f, 30.0f, 40.0f}) {
        const float s = HeapViews::BedSlide(tip);
        EXPECT_GE(s, slid) << tip;
        slid = s;
        const Mat4 m = *HeapViews::Shape(kBed, 1.0f, s);
        const float volume = ReachOf(m).volume;
        EXPECT_LE(volume, left + 1e-4f) << tip;
        if (tip >= 30.0f) {
            EXPECT_LT(volume, left * 0.9f) << "earth left the bed at " << tip;
            EXPECT_LT(m.MultiplyPoint({0, 1, 0}).z, m.MultiplyPoint({0, 0, 0}).z - 0.1f)
                << "the crown leans to the tail at " << tip;
        }
        left = volume;
    }
    EXPECT_EQ(HeapViews::BedSlide(11.0f), 0.0f);
    EXPECT_EQ(HeapViews::BedSlide(45.0f), 1.0f);
}

// The bed raised on its hinge at the tail, seen in the world: the heap tilts with the floor
// and stays on it, and the earth going over the tail falls plumb from the lip to the ground
// behind the truck; nothing falls while the earth is still in the bed.
TEST(HeapShape, ATippedBedPoursOverItsTailToTheGround) {
    const float groundY = 0.0f;
    const Vector3 hinge{0.0f, 1.5f, -3.2f};
    struct Case {
        float tipDegrees, amount;
        bool pours;
    };
    const Case cases[] = {
        {0.0f, 1.0f, false},  {10.0f, 1.0f, false}, {25.0f, 1.0f, true},
        {37.5f, 0.75f, true}, {37.5f, 0.2f, true},  {37.5f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tip " + std::to_string(c.tipDegrees) + ", amount " + std::to_string(c.amount));
        // Raising the bed turns its front (+z) up about the hinge.
        const Mat4 bed = Mat4::TRS(hinge, Quaternion::Euler(-c.tipDegrees, 0, 0), {1, 1, 1});
        const float slide = HeapViews::BedSlide(c.tipDegrees);
        const auto heap = HeapViews::Shape(kBed, c.amount, slide);
        if (heap) {
            const Mat4 world = bed * *heap;
            const Vector3 floorNormal = bed.MultiplyPoint({0, 1, 0}) - bed.MultiplyPoint({});
            const Vector3 heapUp = world.MultiplyPoint({0, 1, 0}) - world.MultiplyPoint({});
            if (c.tipDegrees > 20.0f) {
                EXPECT_LT(heapUp.normalized().y, 0.97f) << "the heap stayed level while the bed tipped";
            }
            EXPECT_GT(Vector3::Dot(heapUp, floorNormal), 0.0f) << "the heap points into the floor";
            for (const Vector3 corner : {Vector3{-0.5f, 0, -0.5f}, Vector3{0.5f, 0, 0.5f}}) {
                const Vector3 local = heap->MultiplyPoint(corner); // in the bed's frame
                EXPECT_NEAR(local.y, kBed.floor.y, 1e-4f) << "floating off or sunk into the floor";
            }
        }
        const auto pour = HeapViews::Pour(bed, kBed, c.amount, slide, groundY);
        ASSERT_EQ(pour.has_value(), c.pours);
        if (!pour) continue;
        const Vector3 lip = bed.MultiplyPoint(kBed.floor + Vector3{0, 0, -kBed.length / 2});
        const Vector3 top = pour->MultiplyPoint({0, 0, -0.5f}), foot = pour->MultiplyPoint({0, 0, 0.5f});
        EXPECT_NEAR((top - lip).magnitude(), 0.0f, 1e-3f) << "the pour leaves from the lip";
        EXPECT_NEAR(foot.y, groundY, 1e-3f) << "and reaches the ground";
        EXPECT_LT(foot.z, lip.z) << "behind the truck";
        EXPECT_LT(std::hypot(foot.x - lip.x, foot.z - lip.z), 1.0f) << "falling nearly plumb";
        EXPECT_GT(ReachOf(*pour).volume, 0.0f) << "turned inside out";
    }
}

// A hold whose floor faces sideways (a bucket, its mouth toward -z) heaps toward its mouth and
// pours out through it.
TEST(HeapShape, FollowsTheHoldsOwnAxes) {
    const HeapViews::Hold bucket{{0.0f, -0.2f, 0.85f}, {0, 0, -1}, {0, -1, 0}, 1.1f, 0.8f, 0.85f,
                                 {0.0f, 0.0f, -1.4f}};
    const Mat4 full = *HeapViews::Shape(bucket, 1.0f, 0.0f);
    const Mat4 pouring = *HeapViews::Shape(bucket, 0.5f, 0.7f);
    const Vector3 crown = full.MultiplyPoint({0, 1, 0});
    EXPECT_NEAR(crown.z, 0.85f - 0.85f, 1e-4f) << "the crown heaps toward the mouth";
    EXPECT_NEAR(crown.y, -0.2f, 1e-4f);
    EXPECT_GT(ReachOf(full).volume, 0.0f);
    EXPECT_LT(pouring.MultiplyPoint({0, 0, 0}).z, full.MultiplyPoint({0, 0, 0}).z - 0.9f)
        << "out of the mouth";
}

// The scene's truck piles, pose by pose (their scales), as the amounts they stand for: each load
// more than the last, the slide out less at each step, the full pose full.
TEST(HeapShape, ReadsTheScenesPilePoses) {
    const Vector3 full{2.3f, 0.95f, 4.6f};
    const float oneLoad = HeapViews::AmountOf({1.7f, 0.45f, 2.6f}, full);
    const float twoLoads = HeapViews::AmountOf({2.1f, 0.7f, 3.8f}, full);
    const float sliding = HeapViews::AmountOf({2.0f, 0.55f, 2.8f}, full);
    const float last = HeapViews::AmountOf({1.2f, 0.3f, 1.2f}, full);
    EXPECT_NEAR(HeapViews::AmountOf(full, full), 1.0f, 1e-5f);
    EXPECT_GT(oneLoad, 0.3f);
    EXPECT_GT(twoLoads, oneLoad + 0.2f);
    EXPECT_GT(1.0f, twoLoads + 0.2f);
    EXPECT_GT(twoLoads, sliding);
    EXPECT_GT(sliding, oneLoad);
    EXPECT_GT(oneLoad, last);
    EXPECT_GT(last, 0.0f);
    EXPECT_EQ(HeapViews::AmountOf({3, 3, 3}, full), 1.0f) << "never more than full";
    EXPECT_EQ(HeapViews::AmountOf({1, 1, 1}, {0, 1, 1}), 0.0f) << "no full pose, no amount";
}

// Frame by frame, what each kind of container shows: a bed grows toward its pile and slides with
// its tip, a bucket the game empties at once pours out over a moment, and the loader's scoop fills
// while it digs and pours while tipped. Each case runs from the flow before over a few frames.
TEST(HeapFlow, FillsAndEmptiesAsTheGameDoes) {
    using Tip = HeapViews::Tip;
    struct Case {
        const char* what;
        Tip tip;
        HeapViews::Flow before;
        HeapViews::Seen seen;
        int frames;
        float amountFrom, amountTo, slideFrom, slideTo; // what the flow is after, within
    };
    const float frame = 0.02f;
    const Case cases[] = {
        {"a load lands in the bed", Tip::Bed, {0.45f, 0.0f}, {0.75f}, 5, 0.69f, 0.71f, 0.0f, 0.0f},
        {"and has landed a moment later", Tip::Bed, {0.45f, 0.0f}, {0.75f}, 20, 0.75f, 0.75f, 0.0f, 0.0f},
        {"the bed tips: the earth starts to slide",
         Tip::Bed,
         {0.75f, 0.0f},
         {0.56f, 30.0f},
         5,
         0.64f,
         0.66f,
         0.14f,
         0.16f},
        {"and has slid as far as the tip lets it as its pile steps down",
         Tip::Bed,
         {0.75f, 0.0f},
         {0.56f, 30.0f},
         30,
         0.56f,
         0.56f,
         0.69f,
         0.72f},
        {"the bed lowered, the slid earth stays slid",
         Tip::Bed,
         {0.5f, 0.6f},
         {0.5f, 0.0f},
         10,
         0.5f,
         0.5f,
         0.6f,
         0.6f},
        {"the bed's pile gone, the earth drains",
         Tip::Bed,
         {0.2f, 1.0f},
         {0.0f, 45.0f},
         25,
         0.0f,
         0.0f,
         0.0f,
         0.0f},
        {"the bucket fills", Tip::Drop, {}, {1.0f}, 10, 0.5f, 0.5f, 0.0f, 0.0f},
        {"the game empties the bucket", Tip::Drop, {1.0f, 0.0f}, {}, 15, 0.49f, 0.51f, 0.49f, 0.51f},
        {"and it has poured out", Tip::Drop, {1.0f, 0.0f}, {}, 31, 0.0f, 0.0f, 0.0f, 0.0f},
        {"an empty bucket stays empty", Tip::Drop, {}, {}, 10, 0.0f, 0.0f, 0.0f, 0.0f},
        {"the scoop digs", Tip::Scoop, {}, {0.0f, 0.0f, true}, 30, 0.39f, 0.41f, 0.0f, 0.0f},
        {"digging no more, it keeps its earth", Tip::Scoop, {0.4f, 0.0f}, {}, 30, 0.4f, 0.4f, 0.0f, 0.0f},
        {"the scoop never overfills",
         Tip::Scoop,
         {0.9f, 0.0f},
         {0.0f, 0.0f, true},
         50,
         1.0f,
         1.0f,
         0.0f,
         0.0f},
        {"tipped, it pours",
         Tip::Scoop,
         {1.0f, 0.0f},
         {0.0f, 0.0f, false, true},
         15,
         0.49f,
         0.51f,
         0.49f,
         0.51f},
        {"curled back half way, the rest settles", Tip::Scoop, {0.5f, 0.5f}, {}, 1, 0.5f, 0.5f, 0.0f, 0.0f},
        {"tipped empty, nothing pours",
         Tip::Scoop,
         {},
         {0.0f, 0.0f, false, true},
         10,
         0.0f,
         0.0f,
         0.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        HeapViews::Flow flow = c.before;
        for (int i = 0; i < c.frames; ++i)
            flow = HeapViews::Step(c.tip, flow, c.seen, frame);
        EXPECT_GE(flow.amount, c.amountFrom - 1e-4f) << c.what;
        EXPECT_LE(flow.amount, c.amountTo + 1e-4f) << c.what;
        EXPECT_GE(flow.slide, c.slideFrom - 1e-4f) << c.what;
        EXPECT_LE(flow.slide, c.slideTo + 1e-4f) << c.what;
    }
}

// Under Xvfb, mission 17 played by its winning script: the truck's bed shows earth once the first
// load is in, more after the second, and none before.
TEST(HeapShot, TheBedFillsLoadByLoad) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    struct Moment {
        const char* when;
        const char* seconds;
        long atLeast, atMost;
    };
    const Moment moments[] = {
        {"before the first load", "2.6", 0, 100},
        {"after the first load", "8.5", 700, -1},
        {"after the second load", "11.6", 1500, -1},
    };
    const std::string script =
        std::string(GROUNDWORKS_SOURCE_DIR) + "/tests/scenarios/excavator_loads_truck_mission17.gws";
    for (const Moment& m : moments) {
        TempDir dir;
        std::string command;
        ASSERT_TRUE(RunInWindow(dir, "1280x720",
                                {"--scene PlayroundView_2022", "--mission 17", "--script '" + script + "'",
                                 std::string("--seconds ") + m.seconds},
                                command))
            << command << " failed";
        const Picture picture((dir.path() / "shot.png").string());
        ASSERT_EQ(picture.width(), 1280);
        // The bed, right of the excavator's arm, below the bucket's path over it.
        long earth = 0;
        for (int y = 280; y < 400; ++y)
            for (int x = 830; x < 1000; ++x) {
                const Rgb p = picture.At(x, y);
                earth += Hue(p, 15, 40, 0.3f, 0.25f) && p.value() < 0.75f;
            }
        EXPECT_GE(earth, m.atLeast) << "too little earth in the bed " << m.when;
        if (m.atMost >= 0) {
            EXPECT_LE(earth, m.atMost) << "earth in the bed " << m.when;
        }
    }
}

} // namespace
} // namespace gw::test
