/*
 * Checks the base camera rig through a derived rig that records its follow steps instead of
 * moving. The base finds the camera and pivot below it, looks for a player when asked to, and
 * calls FollowTarget from the update chosen by updateType. Tests run frames and then compare the
 * number of recorded steps, their time and their target. The type registration matters too, since
 * fields and operations of the base are looked up by name on the derived rig.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "kits/camrig/PivotBasedCameraRig.h"
#include "tests/engine/WorldFixture.h"

namespace gw {
namespace {

// A rig that only writes down each follow step it was asked for.
class FollowRecordingRig : public PivotBasedCameraRig {
  public:
    // Holds the target as it was at that step, so a test can tell whether it was already found by
    // then and not just at the end.
    struct Step {
        float deltaTime;
        Transform* target;
    };
    std::vector<Step> steps;

  protected:
    // Called by the base class whenever a follow step is due. A missing target is recorded as null
    // rather than skipped.
    void FollowTarget(float deltaTime) override { steps.push_back({deltaTime, target.get()}); }
};

// Naming the base here is what lets the derived type find the base's fields and operations and
// count as one of its kind.
GW_COMPONENT(FollowRecordingRig) {
    t.base<PivotBasedCameraRig>();
}

class PivotBasedCameraRigTest : public test::WorldFixture {
  protected:
    // rig -> pivot -> camera, the layout the operating rigs are built with.
    FollowRecordingRig* MakeRig(PivotBasedCameraRig::UpdateType type, bool autoTarget) {
        return MakeRigIn(world, type, autoTarget);
    }
    // Takes the world as a parameter so that a test can use one of its own. The type and auto
    // target are set before any frame runs. The fixture's pivot and camera are overwritten on each
    // call and so belong to the rig made last.
    FollowRecordingRig* MakeRigIn(World& w, PivotBasedCameraRig::UpdateType type, bool autoTarget) {
        GameObject* rig = w.CreateGameObject("Rig");
        pivot = w.CreateGameObject("Pivot", rig->transform());
        camera = w.CreateGameObject("Camera", pivot->transform());
        camera->AddComponent<Camera>();
        auto* r = rig->AddComponent<FollowRecordingRig>();
        r->updateType = type;
        r->autoTargetPlayer = autoTarget;
        return r;
    }

    GameObject* pivot = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(PivotBasedCameraRigTest, TakesTheCameraBelowItAndTheCameraParentAsPivot) {
    FollowRecordingRig* rig = MakeRig(PivotBasedCameraRig::UpdateType::LateUpdate, false);
    StepFrames(1);
    EXPECT_EQ(rig->cam(), camera->transform());
    EXPECT_EQ(rig->pivot(), pivot->transform());
}

TEST_F(PivotBasedCameraRigTest, RigWithoutCameraHasNoPivotAndStillFollows) {
    GameObject* bare = world.CreateGameObject("BareRig");
    auto* rig = bare->AddComponent<FollowRecordingRig>();
    rig->updateType = PivotBasedCameraRig::UpdateType::LateUpdate;
    StepFrames(2);
    EXPECT_EQ(rig->cam(), nullptr);
    EXPECT_EQ(rig->pivot(), nullptr);
    // Two frames still give two follow steps, so finding no camera must not stop the rig.
    EXPECT_EQ(rig->steps.size(), 2u);
}

TEST_F(PivotBasedCameraRigTest, FollowStepRunsOnlyInTheChosenUpdate) {
    using UT = PivotBasedCameraRig::UpdateType;
    struct Case {
        UT type;
        float expectedDelta;
    };
    // Six frames of 1/60 s are 0.1 s: five physics steps of 0.02 s, or six late updates.
    constexpr int kFrames = 6;
    const Case cases[] = {{UT::FixedUpdate, 0.02f}, {UT::LateUpdate, 1.0f / 60.0f}, {UT::ManualUpdate, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Time is shared static state. Resetting it and using a new world gives each case the same
        // start, which the exact counts need: time left over from an earlier case could add a
        // physics step.
        Time::Reset();
        World fresh;
        FollowRecordingRig* rig = MakeRigIn(fresh, c.type, false);
        for (int i = 0; i < kFrames; ++i)
            fresh.Frame(kFrame);
        // The manual rig expects no steps at all, since nothing in the frame loop may call it.
        const size_t expectedCount = c.type == UT::FixedUpdate ? 5u : c.type == UT::LateUpdate ? 6u : 0u;
        ASSERT_EQ(rig->steps.size(), expectedCount);
        for (const auto& step : rig->steps)
            EXPECT_FLOAT_EQ(step.deltaTime, c.expectedDelta);
    }
}

// Two frames give the late rig two steps and the manual rig none. The explicit calls then add one
// to the manual rig only; if the late rig obeyed as well, it would have three.
TEST_F(PivotBasedCameraRigTest, ManualUpdateFollowsOnlyWhenCalledAndOnlyForManualRigs) {
    FollowRecordingRig* manual = MakeRig(PivotBasedCameraRig::UpdateType::ManualUpdate, false);
    FollowRecordingRig* late = MakeRig(PivotBasedCameraRig::UpdateType::LateUpdate, false);
    StepFrames(2);
    manual->ManualUpdate();
    late->ManualUpdate();
    EXPECT_EQ(manual->steps.size(), 1u);
    EXPECT_EQ(late->steps.size(), 2u);
    // The operation is bound by name for scene events and scripts.
    EXPECT_NE(manual->type().FindOperation("ManualUpdate"), nullptr);
}

TEST_F(PivotBasedCameraRigTest, AutoTargetPicksThePlayerBeforeTheFirstFollowStep) {
    GameObject* player = world.CreateGameObject("Excavator");
    player->tag = "Player";
    FollowRecordingRig* rig = MakeRig(PivotBasedCameraRig::UpdateType::LateUpdate, true);
    StepFrames(1);
    // Only one frame has run and its single step already has the player, so the search must come
    // before the follow step within the same frame.
    ASSERT_EQ(rig->steps.size(), 1u);
    EXPECT_EQ(rig->steps[0].target, player->transform());
}

TEST_F(PivotBasedCameraRigTest, AutoTargetReplacesAMissingOrInactiveTargetOnly) {
    GameObject* player = world.CreateGameObject("Player");
    player->tag = "Player";
    GameObject* boom = world.CreateGameObject("Boom");
    FollowRecordingRig* rig = MakeRig(PivotBasedCameraRig::UpdateType::FixedUpdate, true);
    rig->target = boom->transform();
    // Three frames are 0.05 s, room for two physics steps of 0.02 s. One frame of 1/60 s is
    // shorter than a physics step and might contain none, so the checks on this rig wait for
    // three.
    StepFrames(3);
    EXPECT_EQ(rig->Target(), boom->transform()) << "an active target is kept";

    boom->SetActive(false);
    StepFrames(3);
    EXPECT_EQ(rig->Target(), player->transform());

    world.Destroy(player);
    // A frame passes between removing the old player and making the new one, so the two never
    // stand in the world as candidates together.
    StepFrames(1);
    GameObject* next = world.CreateGameObject("NextPlayer");
    next->tag = "Player";
    StepFrames(3);
    EXPECT_EQ(rig->Target(), next->transform()) << "a destroyed target reads as missing";
}

TEST_F(PivotBasedCameraRigTest, WithoutAutoTargetOrWithoutActivePlayerTheTargetStaysEmpty) {
    GameObject* player = world.CreateGameObject("Player");
    player->tag = "Player";
    FollowRecordingRig* manualAim = MakeRig(PivotBasedCameraRig::UpdateType::LateUpdate, false);
    StepFrames(2);
    // An active player is present, but with auto target off the rig must not take it.
    EXPECT_EQ(manualAim->Target(), nullptr);
    EXPECT_EQ(manualAim->steps.size(), 2u)
        << "the follow step still runs; the rig decides what no target means";

    // Switched off before the searching rig is made, so that rig never has an active player to
    // find.
    player->SetActive(false);
    FollowRecordingRig* searching = MakeRig(PivotBasedCameraRig::UpdateType::LateUpdate, true);
    StepFrames(2);
    EXPECT_EQ(searching->Target(), nullptr) << "an inactive player is not found";
}

TEST_F(PivotBasedCameraRigTest, DerivedRigsCarryTheBaseFieldsForSceneData) {
    // The lookups go through the derived type although the three fields are declared on its base,
    // as scene data would name them on the derived rig.
    const TypeInfo& info = TypeRegistry::Get<FollowRecordingRig>();
    for (const char* field : {"target", "autoTargetPlayer", "updateType"}) {
        SCOPED_TRACE(field);
        EXPECT_NE(info.FindField(field), nullptr);
    }
    EXPECT_TRUE(info.IsA(TypeRegistry::Get<PivotBasedCameraRig>()));
}

} // namespace
} // namespace gw
