#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "kits/tween/Easing.h"
#include "kits/tween/PathMover.h"
#include "tests/engine/MathAssertions.h"
#include "tests/engine/WorldFixture.h"

namespace gw {
namespace {

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndClampsTime) {
    for (int e = 0; e <= static_cast<int>(Ease::InOutSine); ++e) {
        const Ease ease = static_cast<Ease>(e);
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, -0.5f), Easing::Evaluate(ease, 0.0f));
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.5f), Easing::Evaluate(ease, 1.0f));
        float last = 0.0f;
        for (int i = 1; i <= 20; ++i) {
            const float v = Easing::Evaluate(ease, static_cast<float>(i) / 20.0f);
            EXPECT_GE(v, last - 1e-6f) << "never runs backwards";
            last = v;
        }
    }
}

TEST(EasingTest, CurvesShapeTheMiddleOfAMove) {
    struct Case {
        Ease ease;
        float quarter;
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},    {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f}, {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},  {Ease::InOutSine, 0.1464466f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    }
}

// A mover on a 30 m path: 10 m along x, then 20 m along z; one pass takes 3 s.
class PathMoverTest : public test::WorldFixture {
  protected:
    PathMover* Mover(PathMover::LoopType loop, Ease ease = Ease::Linear, bool closed = false) {
        car = world.CreateGameObject("Car");
        auto* mover = car->AddComponent<PathMover>();
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, 20)}) {
            GameObject* point = world.CreateGameObject("Point");
            point->transform()->set_position(p);
            mover->points.push_back(point->transform());
        }
        mover->duration = 3.0f;
        mover->loopType = loop;
        mover->ease = ease;
        mover->closed = closed;
        return mover;
    }
    Vector3 At() const { return car->transform()->position(); }
    void Seconds(double s) { StepFrames(static_cast<int>(s * 60.0 + 0.5)); }

    GameObject* car = nullptr;
};

TEST_F(PathMoverTest, MovesAlongThePathAtEvenSpeedFacingTheWayItGoes) {
    Mover(PathMover::LoopType::Once);
    StepFrames(1); // starts on the first point and takes its first frame's step
    EXPECT_TRUE(test::VectorNear(At(), Vector3(30.0f / 180.0f, 0, 0), 1e-3f));
    Seconds(0.5); // a sixth of the way: 5 m along the first leg
    EXPECT_TRUE(test::VectorNear(At(), Vector3(5, 0, 0), 0.2f));
    EXPECT_TRUE(test::VectorNear(car->transform()->forward(), Vector3(1, 0, 0), 1e-4f));
    Seconds(1.0); // half the length: 5 m up the second leg
    EXPECT_TRUE(test::VectorNear(At(), Vector3(10, 0, 5), 0.2f));
    EXPECT_TRUE(test::VectorNear(car->transform()->forward(), Vector3(0, 0, 1), 1e-4f));
    Seconds(2.0); // past the end: a single run stops on the last point
    EXPECT_TRUE(test::VectorNear(At(), Vector3(10, 0, 20), 1e-4f));
}

TEST_F(PathMoverTest, PauseHoldsTheCarWhereItIsUntilResumed) {
    PathMover* mover = Mover(PathMover::LoopType::Restart);
    Seconds(1.0);
    mover->Pause();
    const Vector3 held = At();
    Seconds(2.0);
    EXPECT_TRUE(mover->isPaused());
    EXPECT_EQ(At(), held);
    mover->Resume();
    Seconds(0.5);
    EXPECT_GT(Vector3::Distance(At(), held), 4.0f);
}

TEST_F(PathMoverTest, EasingShapesEachPass) {
    Mover(PathMover::LoopType::Once, Ease::InQuad);
    Seconds(1.5); // half the time, a quarter of the length
    EXPECT_TRUE(test::VectorNear(At(), Vector3(7.5f, 0, 0), 0.1f));
}

TEST_F(PathMoverTest, LoopsRestartOrComeBack) {
    Mover(PathMover::LoopType::Restart);
    Seconds(3.5); // round again: a sixth of the way
    EXPECT_TRUE(test::VectorNear(At(), Vector3(5, 0, 0), 0.2f));
    world.DestroyAll();

    Mover(PathMover::LoopType::Yoyo);
    Seconds(3.5); // on the way back: a sixth from the end, facing back down the second leg
    EXPECT_TRUE(test::VectorNear(At(), Vector3(10, 0, 15), 0.2f));
    EXPECT_TRUE(test::VectorNear(car->transform()->forward(), Vector3(0, 0, -1), 1e-4f));
}

TEST_F(PathMoverTest, AClosedPathDrivesBackToTheStartWithinThePass) {
    PathMover* mover = Mover(PathMover::LoopType::Once, Ease::Linear, true);
    StepFrames(1);
    EXPECT_NEAR(mover->length(), 30.0f + Vector3(10, 0, 20).magnitude(), 1e-3f);
    Seconds(4.0);
    EXPECT_TRUE(test::VectorNear(At(), Vector3(0, 0, 0), 1e-4f));
}

} // namespace
} // namespace gw
