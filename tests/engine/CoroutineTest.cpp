/*
 * Steps a small world frame by frame and checks when coroutines on components start, resume and
 * end. StartCoroutine runs a routine at once as far as its first wait; the frames run by
 * StepFrames then resume it, and the tests read its progress from counters, flags or trace
 * strings. Frames count from 0 at 60 per second, so waits can be checked to the exact frame. Time
 * is static state, so a change of timeScale also reaches routines that are already waiting.
 */
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/WorldFixture.h"

namespace gw::test {
namespace {

// Waits once, on the frame it is told to, and notes the frames at which the wait began and ended.
class Waiter : public Component {
  public:
    float seconds = 0.0f;
    // Compared with frameCount for equality, so it must be set before that frame runs or the wait
    // never starts.
    std::int64_t beginOnFrame = 0;
    // -1 means "not yet", since 0 is a valid frame number.
    std::int64_t began = -1;
    std::int64_t resumed = -1;

    void Update() override {
        if (Time::frameCount == beginOnFrame && began < 0) StartCoroutine(Wait());
    }

  private:
    Coroutine Wait() {
        began = Time::frameCount;
        co_await WaitForSeconds{seconds};
        resumed = Time::frameCount;
    }
};

GW_COMPONENT(Waiter) {}

// Counts the frames its routine has been resumed on.
class Ticker : public Component {
  public:
    int ticks = 0;
    void Start() override { StartCoroutine(Tick()); }

  private:
    Coroutine Tick() {
        for (;;) {
            // The wait comes before the count, so the frame that starts the routine adds no tick:
            // after n frames ticks is n - 1.
            co_await NextFrame{};
            ++ticks;
        }
    }
};

GW_COMPONENT(Ticker) {}

// Runs routines handed to it by a test.
class Host : public Component {};

GW_COMPONENT(Host) {}

class CoroutineTest : public WorldFixture {
  protected:
    // Steps one frame before returning, so a routine started on the host begins between frames and
    // the next StepFrames(1) is its first chance to resume.
    Host* MakeHost() {
        Host* host = world.CreateGameObject("Host")->AddComponent<Host>();
        StepFrames(1);
        return host;
    }
};

struct WaitCase {
    float seconds;
    std::int64_t beginOnFrame;
    // Frames from the start of the wait to its end, 60 times seconds: 0.5 s gives 30.
    std::int64_t frames;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaitCase; without it a failing case is printed as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.seconds << " s from frame " << c.beginOnFrame;
}

class WaitForSecondsTest : public CoroutineTest, public ::testing::WithParamInterface<WaitCase> {};

// A wait of s seconds at 60 frames per second resumes exactly 60·s frames after the frame it began on,
// however long the game has already run (clocks summed from 1/60 steps must not drift off by one).
TEST_P(WaitForSecondsTest, ResumesExactlyOnTheFrameTheTimeIsUp) {
    auto* waiter = world.CreateGameObject("Waiter")->AddComponent<Waiter>();
    waiter->seconds = GetParam().seconds;
    waiter->beginOnFrame = GetParam().beginOnFrame;

    // With frames numbered from 0, 997 + 30 steps run frames 0 to 1026 and stop just short of
    // frame 1027, on which the wait must end.
    StepFrames(static_cast<int>(GetParam().beginOnFrame + GetParam().frames));
    ASSERT_EQ(waiter->began, GetParam().beginOnFrame);
    EXPECT_EQ(waiter->resumed, -1) << "resumed a frame early";
    StepFrames(1);
    EXPECT_EQ(waiter->resumed - waiter->began, GetParam().frames);
}

// Frame 21601 is just over six minutes in, where rounding errors summed over many steps would
// show; 0.1 has no exact float value, yet must take 6 frames.
INSTANTIATE_TEST_SUITE_P(Waits, WaitForSecondsTest,
                         ::testing::Values(WaitCase{0.5f, 0, 30}, WaitCase{0.5f, 1, 30},
                                           WaitCase{0.5f, 997, 30}, WaitCase{0.5f, 21601, 30},
                                           WaitCase{0.1f, 5, 6}, WaitCase{1.0f, 3, 60}));

TEST_F(CoroutineTest, NextFrameResumesOnTheFollowingFrame) {
    auto* ticker = world.CreateGameObject("Ticker")->AddComponent<Ticker>();
    StepFrames(1);
    EXPECT_EQ(ticker->ticks, 0);
    StepFrames(10);
    EXPECT_EQ(ticker->ticks, 10);
}

TEST_F(CoroutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealtimeWaitDoesNot) {
    Host* host = MakeHost();
    bool scaledDone = false;
    bool realtimeDone = false;
    // The lambda is a temporary that dies with this statement while the routine lives on, so it
    // captures nothing; the flag comes in as a parameter, which the coroutine frame keeps.
    host->StartCoroutine([](bool& done) -> Coroutine {
        co_await WaitForSeconds{0.5f};
        done = true;
    }(scaledDone));
    host->StartCoroutine([](bool& done) -> Coroutine {
        co_await WaitForSecondsRealtime{0.5f};
        done = true;
    }(realtimeDone));
    Time::timeScale = 0.0f;

    // 300 frames are 5 s of real time, ten times the wait, yet they use up none of the scaled one,
    // which still needs its full 30 frames afterwards.
    StepFrames(300);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realtimeDone);

    Time::timeScale = 1.0f;
    StepFrames(29);
    EXPECT_FALSE(scaledDone);
    StepFrames(1);
    EXPECT_TRUE(scaledDone);
}

TEST_F(CoroutineTest, RoutineRunsToItsFirstWaitAtOnceAndWaitsUntilAConditionHolds) {
    Host* host = MakeHost();
    bool open = false;
    std::string trace;
    host->StartCoroutine([](bool& gate, std::string& out) -> Coroutine {
        out += "a";
        co_await WaitUntil{[&gate] { return gate; }};
        out += "b";
    }(open, trace));
    EXPECT_EQ(trace, "a");
    StepFrames(5);
    EXPECT_EQ(trace, "a");
    // Setting the flag notifies nobody; the condition has to be looked at again in the next frame.
    open = true;
    StepFrames(1);
    EXPECT_EQ(trace, "ab");
}

TEST_F(CoroutineTest, AwaitedRoutineRunsInsideItsCaller) {
    Host* host = MakeHost();
    std::string trace;
    auto inner = [](std::string& out) -> Coroutine {
        out += "i";
        co_await WaitForSeconds{0.25f};
        out += "j";
    };
    host->StartCoroutine([](std::string& out, auto makeInner) -> Coroutine {
        out += "o";
        // The inner routine starts at once, hence "oi" before another frame has run. When it ends
        // 15 frames later the caller goes on in that same frame, so "p" follows "j" directly and
        // the second 0.25 s counts from there.
        co_await makeInner(out);
        out += "p";
        co_await WaitForSeconds{0.25f};
        out += "q";
    }(trace, inner));
    EXPECT_EQ(trace, "oi");
    StepFrames(15);
    EXPECT_EQ(trace, "oijp");
    StepFrames(15);
    EXPECT_EQ(trace, "oijpq");
}

enum class Interruption {
    DeactivateObject,
    DeactivateParent,
    StopAllCoroutines,
    DestroyObject,
    DisableComponent
};

struct StopCase {
    const char* name;
    Interruption interruption;
    bool keepsRunning;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class CoroutineStopTest : public CoroutineTest, public ::testing::WithParamInterface<StopCase> {};

// Deactivation, destruction and StopAllCoroutines end a component's routines for good (turning the
// object back on does not bring them back); only disabling the component leaves them running.
// Routines of other objects are never touched.
TEST_P(CoroutineStopTest, RoutinesEndWithTheirObjectsActivity) {
    GameObject* parent = world.CreateGameObject("Parent");
    GameObject* object = world.CreateGameObject("Object", parent->transform());
    auto* ticker = object->AddComponent<Ticker>();
    auto* bystander = world.CreateGameObject("Bystander")->AddComponent<Ticker>();
    // The raw pointers dangle once the object is destroyed; a Ref tests false then, which the
    // checks at the end rely on.
    const Ref<GameObject> objectRef = object;
    const Ref<Ticker> tickerRef = ticker;
    StepFrames(5);
    // Frame 0 starts the routine and frames 1 to 4 tick it.
    ASSERT_EQ(ticker->ticks, 4);

    switch (GetParam().interruption) {
    case Interruption::DeactivateObject:
        object->SetActive(false);
        break;
    case Interruption::DeactivateParent:
        parent->SetActive(false);
        break;
    case Interruption::StopAllCoroutines:
        ticker->StopAllCoroutines();
        break;
    case Interruption::DestroyObject:
        world.Destroy(object);
        break;
    case Interruption::DisableComponent:
        ticker->set_enabled(false);
        break;
    }
    StepFrames(3);
    if (objectRef) objectRef->SetActive(true);
    parent->SetActive(true);
    StepFrames(3);

    // 4 ticks before the interruption, then 3 and 3 after it.
    EXPECT_EQ(bystander->ticks, 10);
    if (GetParam().interruption == Interruption::DestroyObject)
        EXPECT_FALSE(tickerRef);
    else
        EXPECT_EQ(tickerRef->ticks, GetParam().keepsRunning ? 10 : 4);
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, CoroutineStopTest,
    ::testing::Values(StopCase{"DeactivateObject", Interruption::DeactivateObject, false},
                      StopCase{"DeactivateParent", Interruption::DeactivateParent, false},
                      StopCase{"StopAllCoroutines", Interruption::StopAllCoroutines, false},
                      StopCase{"DestroyObject", Interruption::DestroyObject, false},
                      StopCase{"DisableComponent", Interruption::DisableComponent, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineTest, RoutineStoppedFromInsideItselfDoesNotResumeAgain) {
    Host* host = MakeHost();
    int steps = 0;
    host->StartCoroutine([](Host& self, int& count) -> Coroutine {
        for (;;) {
            ++count;
            // The routine is still executing here, so its frame must survive until the co_await
            // below suspends it: destroying a running coroutine is undefined behaviour.
            if (count == 3) self.StopAllCoroutines();
            co_await NextFrame{};
        }
    }(*host, steps));
    StepFrames(10);
    EXPECT_EQ(steps, 3);
}

TEST_F(CoroutineTest, InactiveObjectRefusesToStartARoutine) {
    Host* host = MakeHost();
    host->gameObject()->SetActive(false);
    bool ran = false;
    // Calling the lambda only creates the routine. Its body must wait for StartCoroutine to accept
    // it, or the flag would be set right here.
    host->StartCoroutine([](bool& flag) -> Coroutine {
        flag = true;
        co_return;
    }(ran));
    host->gameObject()->SetActive(true);
    StepFrames(2);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace gw::test
