/*
 * Steps a world frame by frame and checks which hooks run, in what order and how often, along with
 * timers, clocks, destruction and event listeners. Recorder components write "Object.Hook" entries
 * to one shared log; a test clears it to isolate a stretch of frames, then reads it with LogOf for
 * the order or Count for a total. Small helper components act from inside their own hooks, so that
 * the world changes while it is running them. Many tests run a frame before measuring, because
 * creating an object runs no hooks until the next frame and the first frame does not advance the
 * clock.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/WorldFixture.h"

namespace gw::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each frame: a timer set from Update and a routine waiting a frame, so that one frame shows
// every pass of the loop in the order the world runs them.
class FrameSequencer : public Recorder {
  public:
    void Start() override { StartCoroutine(EveryFrame()); }
    void Update() override {
        // This override replaces the one in Recorder, so the entry has to be written here or
        // "Update" would be absent from the log.
        Record("Update");
        // With no delay the timer is due in the same frame, after the Update pass and before
        // routines resume.
        Invoke("Ping", 0.0f);
    }

  private:
    Coroutine EveryFrame() {
        for (;;) {
            // The wait comes before the entry, so the run begun by Start records nothing and each
            // later resume records one "Resume". The loop has no exit; the routine lasts as long
            // as the world keeps resuming it.
            co_await NextFrame{};
            Record("Resume");
        }
    }
};

GW_COMPONENT(FrameSequencer) {
    t.base<Recorder>();
}

// Brings its target to life in the middle of a frame, the way game code shows a panel from Start
// or adds behaviour from Update.
class MidFrameActivator : public Component {
  public:
    enum class When { Start, Update, LateUpdate };
    // Show wakes a recorder that already sits on an inactive object; AddComponent puts a new one
    // on an object that is already active.
    enum class How { Show, AddComponent };
    When when = When::Update;
    How how = How::Show;
    GameObject* target = nullptr;

    void Start() override { Act(When::Start); }
    void Update() override { Act(When::Update); }
    void LateUpdate() override { Act(When::LateUpdate); }

  private:
    // All three hooks call this, and only the one chosen by `when` gets past the check. With no
    // target it does nothing.
    void Act(When now) {
        if (now != when || !target) return;
        if (how == How::Show)
            target->SetActive(true);
        else
            target->AddComponent<Recorder>();
        // Clearing the target makes this a one-time action; otherwise the AddComponent case would
        // add another recorder in every frame.
        target = nullptr;
    }
};

GW_COMPONENT(MidFrameActivator) {}

class WorldTest : public WorldFixture {};

TEST_F(WorldTest, OneFrameRunsFixedUpdateUpdateTimersRoutinesThenLateUpdate) {
    world.CreateGameObject("Seq")->AddComponent<FrameSequencer>();
    // Two frames get the one-time start-up out of the way, so that the frame recorded next is a
    // steady one with a routine already waiting.
    StepFrames(2);
    Recorder::log.clear();

    StepFrames(1);

    EXPECT_THAT(LogOf("Seq"), ElementsAre("FixedUpdate", "Update", "Ping", "Resume", "LateUpdate"));
}

TEST_F(WorldTest, NewObjectIsAwokenEnabledAndStartedBeforeItsFirstUpdate) {
    MakeRecorder("A");
    StepFrames(2);
    const auto hooks = LogOf("A");
    // The three wake-up hooks appear once and the three update hooks once per frame: 3 + 2 * 3 = 9
    // entries.
    EXPECT_THAT(hooks, ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                   "FixedUpdate", "Update", "LateUpdate"));
}

TEST_F(WorldTest, ObjectCreatedBetweenFramesWakesAndStartsInTheNextFrame) {
    MakeRecorder("Early");
    StepFrames(1);
    MakeRecorder("Late");
    EXPECT_THAT(LogOf("Late"), IsEmpty()) << "creation alone runs no hooks";
    StepFrames(1);
    EXPECT_THAT(LogOf("Late"),
                ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"));
}

// The name becomes the suffix of the gtest test name, so it must be unique and hold only letters,
// digits and underscores.
struct MidFrameCase {
    const char* name;
    MidFrameActivator::When when;
    MidFrameActivator::How how;
};

// gtest finds this overload by argument type and uses it to print the parameter; without it a
// failing case would show up as raw bytes.
void PrintTo(const MidFrameCase& c, std::ostream* out) {
    *out << c.name;
}

class MidFrameActivationTest : public WorldFixture, public ::testing::WithParamInterface<MidFrameCase> {};

// A component that comes to life after this frame's Start pass must not get FixedUpdate, Update or
// LateUpdate before its own Start.
TEST_P(MidFrameActivationTest, StartComesBeforeAnyUpdateHook) {
    GameObject* target = world.CreateGameObject("Target");
    if (GetParam().how == MidFrameActivator::How::Show) {
        target->AddComponent<Recorder>();
        // The object is hidden before any frame has run, so its recorder has not woken yet and
        // Awake is still to come when the activator shows it.
        target->SetActive(false);
    }
    auto* activator = world.CreateGameObject("Activator")->AddComponent<MidFrameActivator>();
    activator->when = GetParam().when;
    activator->how = GetParam().how;
    activator->target = target;

    // The target may come to life as late as the first frame's LateUpdate, so further frames are
    // needed for its Start and Update to happen.
    StepFrames(3);

    const auto hooks = LogOf("Target");
    // This has to stop the test, not just report: begin() + 3 on a shorter list would be undefined
    // behaviour.
    ASSERT_GE(hooks.size(), 3u);
    EXPECT_THAT(std::vector(hooks.begin(), hooks.begin() + 3), ElementsAre("Awake", "OnEnable", "Start"));
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Start"), 1);
    EXPECT_THAT(hooks, Contains("Update")) << "and then it does update";
}

INSTANTIATE_TEST_SUITE_P(Activations, MidFrameActivationTest,
                         ::testing::Values(MidFrameCase{"ShownFromStart", MidFrameActivator::When::Start,
                                                        MidFrameActivator::How::Show},
                                           MidFrameCase{"ShownFromUpdate", MidFrameActivator::When::Update,
                                                        MidFrameActivator::How::Show},
                                           MidFrameCase{"ShownFromLateUpdate",
                                                        MidFrameActivator::When::LateUpdate,
                                                        MidFrameActivator::How::Show},
                                           MidFrameCase{"AddedFromUpdate", MidFrameActivator::When::Update,
                                                        MidFrameActivator::How::AddComponent}),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds behaviour from its first Update: recorders on many new objects (enough to make the world's
// update list grow while it is being walked) and one on an object the walk has still to reach.
class WalkGrower : public Component {
  public:
    // Must be set before spawn becomes non-zero, because Update uses it without a null check.
    GameObject* later = nullptr;
    int spawn = 0;

    void Update() override {
        // At zero the component is idle, which lets it sit in the world through a warm-up frame.
        // Update sets spawn back to zero once done, so the growth happens in one frame only.
        if (spawn == 0) return;
        for (int i = 0; i < spawn; ++i)
            World::Current().CreateGameObject("Spawned")->AddComponent<Recorder>();
        later->AddComponent<Recorder>();
        spawn = 0;
    }
};

GW_COMPONENT(WalkGrower) {}

TEST_F(WorldTest, ComponentsAddedDuringTheUpdateWalkFirstRunInTheNextFrame) {
    for (int i = 0; i < 8; ++i)
        MakeRecorder("Before");
    auto* grower = world.CreateGameObject("Grower")->AddComponent<WalkGrower>();
    // Made after the grower, so that its first recorder still lies ahead in the walk when the list
    // grows.
    GameObject* later = MakeRecorder("Later");
    grower->later = later;
    StepFrames(1);
    // Set only after the first frame, when everything made so far has started. The next walk then
    // begins with ten components, eight Before, the grower and Later, and 301 recorders are added
    // during it.
    grower->spawn = 300;
    Recorder::log.clear();

    StepFrames(1);
    EXPECT_EQ(Count("Before.Update"), 8) << "every component already there updates once";
    EXPECT_EQ(Count("Later.Update"), 1) << "the walk reaches the rest of the list, once, after it grew";
    EXPECT_EQ(Count("Spawned.Update"), 0) << "nothing added during the walk runs in it";
    EXPECT_EQ(Count("Spawned.Start"), 0);

    Recorder::log.clear();
    StepFrames(1);
    EXPECT_EQ(Count("Spawned.Start"), 300);
    EXPECT_EQ(Count("Spawned.Update"), 300);
    // The log was cleared after Later's first recorder had started, so this single Start belongs
    // to the added one.
    EXPECT_EQ(Count("Later.Start"), 1) << "the recorder added to Later starts before it updates";
    EXPECT_EQ(Count("Later.Update"), 2) << "both of Later's recorders update";
}

// The expected count is frames / 60 * timeScale / 0.02. For example, 30 frames at scale 2 are 1 s
// of game time, hence 50 steps; 60 frames at scale 0.5 are 0.5 s, hence 25.
struct FixedStepCase {
    float timeScale;
    int frames;
    long fixedSteps;
};

void PrintTo(const FixedStepCase& c, std::ostream* out) {
    *out << "scale " << c.timeScale << " for " << c.frames << " frames";
}

class FixedStepTest : public WorldFixture, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, FixedUpdateRunsOncePerFixedStepOfScaledTime) {
    // Replaces the fixture's step of one frame. Since 0.02 s is longer than a frame of 1/60 s,
    // leftover time has to carry over: at scale 1 some frames run no fixed step, while at scale 2
    // some run two.
    Time::fixedDeltaTime = 0.02f;
    MakeRecorder("Body");
    // The object wakes in this frame and the clock has not moved yet, so it is run and cleared
    // before the counted frames begin.
    StepFrames(1);
    Recorder::log.clear();
    Time::timeScale = GetParam().timeScale;

    StepFrames(GetParam().frames);

    EXPECT_EQ(Count("Body.FixedUpdate"), GetParam().fixedSteps);
    EXPECT_EQ(Count("Body.Update"), GetParam().frames) << "Update runs every frame whatever the scale";
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(FixedStepCase{1.0f, 60, 50}, FixedStepCase{0.5f, 60, 25},
                                           FixedStepCase{2.0f, 30, 50}, FixedStepCase{0.0f, 120, 0}));

TEST_F(WorldTest, ClocksAdvanceByTheFrameAndALongFrameIsClampedInScaledTime) {
    // The first frame leaves the clocks and frameCount at zero, so 61 frames make 60 counted ones,
    // or 1 s.
    StepFrames(61);
    EXPECT_NEAR(Time::unscaledTimeAsDouble, 1.0, 1e-9);
    EXPECT_NEAR(Time::timeAsDouble, 1.0, 1e-9);
    EXPECT_EQ(Time::frameCount, 60);

    // Unscaled time takes the whole 2 s and goes from 1 to 3, while scaled time advances by
    // maximumDeltaTime only.
    world.Frame(2.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
    EXPECT_NEAR(Time::unscaledTimeAsDouble, 3.0, 1e-9);
    EXPECT_NEAR(Time::timeAsDouble, 1.0 + Time::maximumDeltaTime, 1e-6);

    Time::timeScale = 0.0f;
    StepFrames(10);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_NEAR(Time::timeAsDouble, 1.0 + Time::maximumDeltaTime, 1e-6) << "game time stands still";
}

// --- Invoke -----------------------------------------------------------------------------------

TEST_F(WorldTest, InvokeFiresAfterItsDelayOfGameTime) {
    auto* r = MakeRecorder("Timer")->GetComponent<Recorder>();
    StepFrames(1);
    r->Invoke("Ping", 0.5f);
    // The delay of 0.5 s is 30 frames, so 29 are one too few and the next one fires it. The 60
    // after that would expose a timer that repeats.
    StepFrames(29);
    EXPECT_EQ(Count("Timer.Ping"), 0);
    StepFrames(1);
    EXPECT_EQ(Count("Timer.Ping"), 1);
    StepFrames(60);
    EXPECT_EQ(Count("Timer.Ping"), 1) << "a plain Invoke fires once";
}

TEST_F(WorldTest, InvokeStandsStillAtTimeScaleZeroAndResumesWhenTheScaleReturns) {
    auto* r = MakeRecorder("Timer")->GetComponent<Recorder>();
    StepFrames(1);
    r->Invoke("Ping", 0.5f);
    StepFrames(12); // 0.2 s of game time gone, 0.3 s left
    Time::timeScale = 0.0f;
    // Ten seconds of real time pass here; a timer that followed the unscaled clock would fire.
    StepFrames(600);
    EXPECT_EQ(Count("Timer.Ping"), 0);

    Time::timeScale = 1.0f;
    // The 0.3 s left are 18 frames, checked as 17 without a call and one more with it.
    StepFrames(17);
    EXPECT_EQ(Count("Timer.Ping"), 0);
    StepFrames(1);
    EXPECT_EQ(Count("Timer.Ping"), 1);
}

TEST_F(WorldTest, InvokeStillRunsOnADeactivatedObject) {
    GameObject* parent = world.CreateGameObject("Parent");
    GameObject* self = MakeRecorder("Self");
    GameObject* child = MakeRecorder("Child", parent->transform());
    StepFrames(1);
    self->GetComponent<Recorder>()->Invoke("Ping", 0.1f);
    child->GetComponent<Recorder>()->InvokeRepeating("Ping", 0.1f, 0.1f);
    // Covers both ways to become inactive: Self is switched off directly, Child through its
    // parent.
    self->SetActive(false);
    parent->SetActive(false);

    StepFrames(30); // 0.5 s

    EXPECT_EQ(Count("Self.Ping"), 1);
    // The calls fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s; the fifth is due exactly in the last
    // frame and must not slip to the next.
    EXPECT_EQ(Count("Child.Ping"), 5);
}

TEST_F(WorldTest, DestructionEndsPendingInvokes) {
    GameObject* o = MakeRecorder("Doomed");
    StepFrames(1);
    o->GetComponent<Recorder>()->InvokeRepeating("Ping", 0.1f, 0.1f);
    // Seven frames are just past the first call, due at frame 6, and well short of the second at
    // frame 12, so the frame in which destruction takes effect adds no call either.
    StepFrames(7);
    EXPECT_EQ(Count("Doomed.Ping"), 1);
    world.Destroy(o);
    StepFrames(60);
    EXPECT_EQ(Count("Doomed.Ping"), 1);
}

// --- destruction and references -----------------------------------------------------------------

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadNull) {
    GameObject* parent = MakeRecorder("Parent");
    GameObject* child = MakeRecorder("Child", parent->transform());
    StepFrames(1);
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childComponent = child->GetComponent<Recorder>();
    Recorder::log.clear();

    // Destroy only marks the object: parent and child still get the update hooks of the coming
    // frame, and the teardown hooks follow LateUpdate. Destroying the parent takes the child with
    // it, so the reference to the child's component must read null too.
    world.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    StepFrames(1);

    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComponent);
    EXPECT_EQ(world.Find("Parent"), nullptr);
    EXPECT_TRUE(world.objects().empty());
    EXPECT_THAT(LogOf("Child"), ElementsAre("FixedUpdate", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
}

// An object that never became active never woke, so it has nothing to tear down either.
TEST_F(WorldTest, ObjectThatNeverWokeIsDestroyedWithoutHooks) {
    // Three ways never to wake: Idle is inactive through a whole frame, Fresh is destroyed before
    // its first frame, and Gone is destroyed at once with no frame in between.
    GameObject* idle = MakeRecorder("Idle");
    idle->SetActive(false);
    StepFrames(1);
    GameObject* fresh = MakeRecorder("Fresh");
    world.Destroy(idle);
    world.Destroy(fresh);
    world.DestroyImmediate(MakeRecorder("Gone"));
    StepFrames(2);
    EXPECT_THAT(Recorder::log, IsEmpty());
    EXPECT_TRUE(world.objects().empty());
}

// Listeners added in code go with RemoveAllListeners; the calls the scene data wired stay.
TEST_F(WorldTest, RemoveAllListenersDropsCodeListenersAndKeepsTheSceneCalls) {
    GameObject* panel = world.CreateGameObject("Panel");
    Event event;
    // A scene call names its target, component type and method as data and carries its arguments
    // as strings; this one hides the panel.
    event.calls.push_back(EventCall{panel, "GameObject", "SetActive", {"false"}});
    int heard = 0;
    event.AddListener([&heard] { ++heard; });
    event.Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(panel->activeSelf());
    // The panel is shown again so that the second Invoke has something to change; otherwise the
    // last check would pass even if the scene's call had been dropped.
    panel->SetActive(true);
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(panel->activeSelf()) << "the scene's call still runs";
}

} // namespace
} // namespace gw::test
