#include "app/window/TreadMarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

class TreadMarksTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        LoadMission(17);
    }
};

// Each machine's treads lie where its parts meet the ground: under every wheel, a wheel's
// radius below its axle, and along the underside of each crawler belt; a root with neither has
// none.
TEST_F(TreadMarksTest, FindsTheWheelsAndTracksOfEachMachine) {
    struct Case {
        const char* machine;
        size_t atLeast;
    };
    const Case cases[] = {{"Truck", 4}, {"Excavator", 8}, {"Props", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        GameObject* machine = Find(c.machine);
        ASSERT_NE(machine, nullptr);
        const auto treads = TreadMarks::Of(*machine->transform());
        EXPECT_GE(treads.size(), c.atLeast);
        if (c.atLeast == 0) {
            EXPECT_TRUE(treads.empty());
        }
        const Vector3 base = machine->transform()->position();
        for (const auto& t : treads) {
            // The machines stand on their bases: every tread at the ground there, within reach.
            EXPECT_NEAR(t.at.y, base.y, 0.15f) << "a tread off the ground at " << t.at.x << " " << t.at.z;
            EXPECT_LT(std::hypot(t.at.x - base.x, t.at.z - base.z), 6.0f);
            EXPECT_GT(t.radius, 0.1f);
            EXPECT_LT(t.radius, 0.6f);
            EXPECT_EQ(t.moved, 0.0f);
        }
    }
    // The excavator's belts: both sides, end to end, no gap over a metre and a half between points.
    const auto belts = TreadMarks::Of(*Find("Excavator")->transform());
    const Vector3 base = Find("Excavator")->transform()->position();
    float left = 0, right = 0, front = -1e9f, back = 1e9f;
    for (const auto& t : belts) {
        (t.at.x < base.x ? left : right) += 1;
        front = std::max(front, t.at.z - base.z);
        back = std::min(back, t.at.z - base.z);
    }
    EXPECT_EQ(left, right);
    EXPECT_GT(front - back, 3.5f) << "the whole length of the track";
}

// From frame to frame each tread carries how far it rolled: a machine standing still rolls
// nothing, one moved a little rolls that far, one put somewhere else (reset, restarted) jumps.
TEST_F(TreadMarksTest, TellsHowFarEachTreadRolledSinceTheLastFrame) {
    TreadMarks marks;
    Transform& truck = *Find("Truck")->transform();
    const auto onTruck = [&truck](const std::vector<TerrainBake::Tread>& treads) {
        return std::count_if(treads.begin(), treads.end(), [&truck](const TerrainBake::Tread& t) {
            return std::hypot(t.at.x - truck.position().x, t.at.z - truck.position().z) < 6.0f;
        });
    };
    EXPECT_EQ(marks.Update(world).size(), 0u) << "nothing has rolled the first frame";
    EXPECT_EQ(marks.Update(world).size(), 0u) << "nor standing still";
    struct Step {
        Vector3 by;
        long rolled;
        float distance;
    };
    const Step steps[] = {
        {{0, 0, 0.3f}, 4, 0.3f}, {{0.2f, 0, 0}, 4, 0.2f}, {{0, 0, 0}, 0, 0}, {{0, 0, 25.0f}, 0, 0}};
    for (const Step& s : steps) {
        truck.set_position(truck.position() + s.by);
        const auto treads = marks.Update(world);
        EXPECT_EQ(onTruck(treads), s.rolled) << "moved by " << s.by.x << " " << s.by.z;
        for (const auto& t : treads)
            EXPECT_NEAR(t.moved, s.distance, 1e-3f);
    }
}

} // namespace
} // namespace gw::test
