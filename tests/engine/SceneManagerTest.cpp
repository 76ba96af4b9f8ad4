/*
 * Checks how scene loads are queued, carried out and refused. The fixture writes small JSON
 * scenes, registers them as the build order and lets the world's scene-change hook run
 * SceneManager::ProcessPending. A test therefore requests a load, steps frames, and only then
 * looks at the active scene, the world's objects and Recorder::log. That log is shared static
 * state filled by the recorders' callbacks, so it shows both the order of events and which objects
 * lived through a change.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/WorldFixture.h"
#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Holds a process-wide value the way the game's state holders do.
struct Progress {
    // Static, so it belongs to no scene object and also outlasts a single test in the same
    // process; assign it before checking it.
    static inline int level = 0;
};

// Waits on an asynchronous load from a routine, as a loading screen does.
class LoadWatcher : public Component {
  public:
    // Must be set before Watch(), because Await() reads this member instead of taking a parameter.
    std::shared_ptr<AsyncOperation> operation;
    bool resumed = false;
    void Watch() { StartCoroutine(Await()); }

  private:
    Coroutine Await() {
        co_await operation;
        resumed = true;
    }
};

GW_COMPONENT(LoadWatcher) {}

class SceneManagerTest : public WorldFixture {
  protected:
    SceneManagerTest() {
        // Build order: 0 Intro, 1 Menu, 2 Play. Each scene's objects carry recorders.
        SceneManager::SetBuildScenes({
            {"Intro", dir.Write("Intro.json", R"({"objects": [{"name": "Splash",
                "components": [{"type": "Recorder"}]}]})")},
            {"Menu", dir.Write("Menu.json", R"({"objects": [
                {"name": "Canvas", "components": [{"type": "Recorder"}], "children": [
                    {"name": "Button", "components": [{"type": "Recorder"}, {"type": "Recorder"}]}]},
                {"name": "Hidden", "active": false, "components": [{"type": "Recorder"}]},
                {"name": "Camera", "components": [{"type": "Recorder"}]}]})")},
            {"Play", dir.Write("Play.json", R"({"objects": [{"name": "Level",
                "components": [{"type": "Recorder"}]}]})")},
        });
        SceneManager::onFatalError = [this](const std::string& message) { fatal.push_back(message); };
        // StepFrames advances the world, and this hook is where the world lets SceneManager act on
        // what was queued.
        world.onSceneChange = [this] { SceneManager::ProcessPending(world); };
    }

    // ASSERT_EQ returns from Open alone, not from the calling test, so after a failed load the
    // test body still goes on.
    void Open(int buildIndex) {
        SceneManager::LoadScene(buildIndex);
        StepFrames(1);
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, buildIndex);
    }

    TempDir dir;
    std::vector<std::string> fatal;
};

// Awake and OnEnable run as a pair per component, parent before child, through the whole scene
// before the first Start. Button shows up twice in each phase because it carries two recorders,
// and Hidden is absent because it is inactive. One frame covers everything from Awake to
// LateUpdate.
TEST_F(SceneManagerTest, WholeSceneIsAwokenBeforeAnyStart) {
    SceneManager::LoadScene("Menu");
    StepFrames(1);

    EXPECT_THAT(Recorder::log,
                ElementsAre("Canvas.Awake", "Canvas.OnEnable", "Button.Awake", "Button.OnEnable",
                            "Button.Awake", "Button.OnEnable", "Camera.Awake", "Camera.OnEnable",
                            "Canvas.Start", "Button.Start", "Button.Start", "Camera.Start",
                            "Canvas.FixedUpdate", "Button.FixedUpdate", "Button.FixedUpdate",
                            "Camera.FixedUpdate", "Canvas.Update", "Button.Update", "Button.Update",
                            "Camera.Update", "Canvas.LateUpdate", "Button.LateUpdate", "Button.LateUpdate",
                            "Camera.LateUpdate"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(SceneManager::GetActiveScene().IsValid());
    EXPECT_FALSE(Scene{}.IsValid()) << "a scene that is in no build order";
}

TEST_F(SceneManagerTest, LoadTakesEffectAtTheStartOfTheNextFrame) {
    Open(0);
    SceneManager::LoadScene("Play");
    EXPECT_NE(world.Find("Splash"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Intro");
    StepFrames(1);
    EXPECT_EQ(world.Find("Splash"), nullptr);
    EXPECT_NE(world.Find("Level"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
}

TEST_F(SceneManagerTest, SceneChangeKeepsStaticsAndSurvivorsAndDestroysTheRest) {
    Open(0);
    GameObject* manager = MakeRecorder("Manager");
    GameObject* managerChild = MakeRecorder("ManagerChild", manager->transform());
    world.DontDestroyOnLoad(managerChild); // marks the whole tree, from its root
    GameObject* litter = MakeRecorder("Litter");
    StepFrames(1);
    // Refs, because the load destroys these objects: a Ref then tests false, while a raw pointer
    // would dangle. The component has its own Ref to show that it goes along with its object.
    const Ref<GameObject> splash = world.Find("Splash");
    const Ref<Recorder> splashRecorder = splash->GetComponent<Recorder>();
    const Ref<GameObject> litterRef = litter;
    const Ref<GameObject> managerRef = manager;
    Progress::level = 17;
    // Cleared after a stepped frame, so that Manager's own Awake and Start are past and the log
    // holds just what the load's frame causes.
    Recorder::log.clear();

    SceneManager::LoadScene(1);
    StepFrames(1);

    EXPECT_FALSE(splash);
    EXPECT_FALSE(splashRecorder);
    EXPECT_FALSE(litterRef);
    ASSERT_TRUE(managerRef);
    EXPECT_EQ(managerRef->transform()->GetChild(0)->gameObject(), managerChild);
    EXPECT_EQ(Progress::level, 17);
    EXPECT_THAT(LogOf("Splash"), ElementsAre("OnDisable", "OnDestroy"));
    EXPECT_THAT(LogOf("Manager"), ElementsAre("FixedUpdate", "Update", "LateUpdate"))
        << "survivors carry on untouched";
    EXPECT_THAT(Recorder::log, Contains("Canvas.Start"));
    std::vector<std::string> names;
    // Survivors come first, then the new scene's roots in file order. Hidden is listed although
    // inactive; Button is missing because it is a child of Canvas.
    for (GameObject* root : world.Roots())
        names.push_back(root->name);
    EXPECT_THAT(names, ElementsAre("Manager", "Canvas", "Hidden", "Camera"));
}

TEST_F(SceneManagerTest, PreviousBuildIndexIsLoadedRelativeToTheActiveScene) {
    // From 2 the index goes to 2 - 1 = 1 (Menu), then 1 - 1 = 0 (Intro). The third request is 0 -
    // 1 = -1, which names no scene, so Intro and its objects stay.
    Open(2);
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex - 1);
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_NE(world.Find("Canvas/Button"), nullptr);
    EXPECT_EQ(world.Find("Level"), nullptr);

    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex - 1);
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex - 1);
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0) << "there is nothing before the first scene";
    EXPECT_NE(world.Find("Splash"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Open(1);
    auto* watcher = MakeRecorder("Loader")->AddComponent<LoadWatcher>();
    // The watcher must outlive the load it waits for; as part of the outgoing scene it would be
    // destroyed before its routine could resume.
    world.DontDestroyOnLoad(watcher->gameObject());
    StepFrames(1);

    auto operation = SceneManager::LoadSceneAsync("Play");
    ASSERT_NE(operation, nullptr);
    // Set before a frame is stepped, since the load would otherwise be free to activate in the
    // next one.
    operation->allowSceneActivation = false;
    watcher->operation = operation;
    watcher->Watch();

    for (int frame = 0; frame < 120; ++frame) {
        StepFrames(1);
        ASSERT_FLOAT_EQ(operation->progress, 0.9f) << "frame " << frame;
        ASSERT_FALSE(operation->isDone);
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_NE(world.Find("Canvas"), nullptr);
    EXPECT_EQ(world.Find("Level"), nullptr);
    EXPECT_FALSE(watcher->resumed);

    operation->allowSceneActivation = true;
    StepFrames(1);

    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
    EXPECT_EQ(world.Find("Canvas"), nullptr);
    EXPECT_NE(world.Find("Level"), nullptr);
    EXPECT_TRUE(watcher->resumed) << "a routine awaiting the load resumes in the frame it completes";
}

// The queue keeps its order even while its front is held, so the plain LoadScene(1) does not
// overtake. On release one frame runs both: Play replaces Intro, then Menu replaces Play, which is
// why the held load is done and yet Level is not found.
TEST_F(SceneManagerTest, LoadQueuedBehindAHeldAsyncLoadWaitsForIt) {
    Open(0);
    auto held = SceneManager::LoadSceneAsync(2);
    held->allowSceneActivation = false;
    SceneManager::LoadScene(1);
    StepFrames(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Intro");

    held->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu") << "both loads ran, in the order asked";
    EXPECT_TRUE(held->isDone);
    EXPECT_EQ(world.Find("Level"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsNotLoaded) {
    Open(0);
    std::vector<std::string> logged;
    // The sink writes to a local vector, so the former sink is put back before that vector goes
    // out of scope.
    const auto previous = Debug::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(3);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Debug::SetSink(previous);
    // One line per refused request: an unknown name, index 3 where the last is 2, and an unknown
    // name asked for asynchronously.
    EXPECT_EQ(logged.size(), 3u);
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Intro");
    EXPECT_NE(world.Find("Splash"), nullptr);
    EXPECT_THAT(fatal, IsEmpty());
}

TEST_F(SceneManagerTest, BadSceneFileIsReportedAsFatalWithFileAndPath) {
    const auto broken =
        dir.Write("Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    SceneManager::SetBuildScenes({{"Broken", broken}});
    SceneManager::LoadScene(0);
    StepFrames(1);
    ASSERT_EQ(fatal.size(), 1u);
    // The message names the file, then the path inside the JSON: first object, first component,
    // its type.
    EXPECT_THAT(fatal[0],
                HasSubstr(broken.string() + ": /objects/0/components/0/type: unknown component type"));
    EXPECT_EQ(world.Find("X"), nullptr);
    EXPECT_THAT(Recorder::log, Not(Contains(HasSubstr("X."))));
}

} // namespace
} // namespace gw::test
