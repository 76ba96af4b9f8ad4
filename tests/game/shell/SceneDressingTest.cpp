/*
 * Checks three pieces of scene set-up: the backdrop chosen by a stored number, the opening cut
 * scene that hands over to the gameplay view, and the spawner that places a copy of some scenery.
 * The fixture writes tiny scene files to a temporary directory and registers them as the build's
 * scenes, so backdrops go through the real scene loading. Each backdrop scene holds one named root
 * object, and that name is how the tests tell which one is loaded.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/ChangeEnviroment.h"
#include "game/shell/Cut_Scene.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/Start1.h"
#include "kits/backdrop/SpaceSceneSwitcher.h"
#include "tests/engine/WorldFixture.h"
#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

class SceneDressingTest : public WorldFixture {
  protected:
    // The preferences are closed before and after each test, so an open store does not pass from
    // one test to the next.
    SceneDressingTest() {
        PlayerPrefs::Close();
        std::vector<BuildScene> build{{"Arena", temp.Write("Arena.json", R"({"objects": []})")}};
        for (int n = 1; n <= 4; ++n) {
            const std::string name = "SpaceScene" + std::to_string(n);
            build.push_back({name, temp.Write(name + ".json", R"({"objects": [{"name": "Backdrop)" +
                                                                  std::to_string(n) + R"("}]})")});
        }
        SceneManager::SetBuildScenes(build);
    }
    ~SceneDressingTest() override { PlayerPrefs::Close(); }

    // The number of the backdrop on show (0 for none), from its root object.
    int BackdropShown() const {
        // A second active backdrop turns the result into -1, and it stays -1 for any further one.
        // Comparing with a single number therefore also proves that no other backdrop is showing.
        int shown = 0;
        for (int n = 1; n <= 4; ++n)
            if (GameObject* o = world.Find("Backdrop" + std::to_string(n)); o && o->activeInHierarchy())
                shown = shown ? -1 : n;
        return shown;
    }

    // Holds the scene files, so it has to last as long as scenes may still be loaded.
    TempDir temp;
};

TEST_F(SceneDressingTest, TheStoredBackdropIsKeptWithinRangeAndShown) {
    struct Case {
        int stored;
        int kept;
        std::string scene;
    };
    // The stored value is an index from 0 while the scene names count from 1: 7 is cut to 3 and
    // shows SpaceScene4, and -2 is raised to 0 and shows SpaceScene1.
    for (const Case& c : {Case{7, 3, "SpaceScene4"}, Case{-2, 0, "SpaceScene1"}, Case{2, 2, "SpaceScene3"},
                          Case{0, 0, "SpaceScene1"}}) {
        SCOPED_TRACE(c.stored);
        SavedKeys::Enviroment.Set(c.stored);
        GameObject* sky = world.CreateGameObject("Sky");
        auto* switcher = sky->AddComponent<SpaceSceneSwitcher>();
        // The names are filled in before any frame runs, so they are there when the stored index
        // is applied.
        switcher->sceneNames = {"SpaceScene1", "SpaceScene2", "SpaceScene3", "SpaceScene4"};
        sky->AddComponent<ChangeEnviroment>();
        StepFrames(2);
        EXPECT_EQ(SavedKeys::Enviroment.Get(), c.kept);
        EXPECT_EQ(switcher->firstScene, c.kept);
        EXPECT_EQ(SpaceSceneSwitcher::Current(), c.scene);
        EXPECT_EQ(BackdropShown(), c.kept + 1) << "one backdrop, laid in beside the scene";
        world.DestroyImmediate(sky);
    }
}

TEST_F(SceneDressingTest, AMissingBackdropSceneIsRefusedAndNothingChanges) {
    EXPECT_TRUE(SpaceSceneSwitcher::SwitchScene("SpaceScene2"));
    StepFrames(1);
    // SpaceScene9 is not among the registered build scenes. The call reports this at once, and the
    // extra frame shows that nothing changes later either.
    EXPECT_FALSE(SpaceSceneSwitcher::SwitchScene("SpaceScene9"));
    StepFrames(1);
    EXPECT_EQ(SpaceSceneSwitcher::Current(), "SpaceScene2");
    EXPECT_EQ(BackdropShown(), 2);
}

TEST_F(SceneDressingTest, TheCutSceneMarksItselfSeenAndGivesBackTheGameplayView) {
    SavedKeys::snowscene.Set(0);
    // Objects start in the state opposite to the one expected, so each check below passes only if
    // the cut scene really switched that object.
    auto object = [&](const char* name, bool shown) {
        GameObject* o = world.CreateGameObject(name);
        o->SetActive(shown);
        return o;
    };
    GameObject* cam = object("VKTCamera", false);
    GameObject* controls = object("Controls", false);
    GameObject* controls2 = object("Controls2", false);
    GameObject* cut = object("CutScene", true);
    GameObject* ground = object("CutSceneGround", true);
    GameObject* caption = object("Caption", true);
    auto* scene = cut->AddComponent<Cut_Scene>();
    scene->vktcam = cam;
    scene->canvas = controls;
    scene->canvas2 = controls2;
    scene->cutscene = cut;
    scene->terrain = ground;
    scene->txt_img = caption;
    StepFrames(1);
    EXPECT_EQ(SavedKeys::snowscene.Get(), 1);
    EXPECT_FALSE(cut->activeSelf());
    EXPECT_FALSE(ground->activeSelf());
    EXPECT_FALSE(caption->activeSelf());
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_TRUE(controls2->activeSelf());

    // With the mark cleared and the object shown again, the direct call must do both jobs without
    // waiting for a frame.
    SavedKeys::snowscene.Set(0);
    cut->SetActive(true);
    scene->Cut_Sceneoff();
    EXPECT_FALSE(cut->activeSelf());
    EXPECT_EQ(SavedKeys::snowscene.Get(), 1);
}

TEST_F(SceneDressingTest, TheEnvironmentSpawnerSetsACopyDownWhereItStands) {
    GameObject* scenery = world.CreateGameObject("Crates");
    // The original is inactive, so the spawner has to switch its copy on and not just duplicate
    // it.
    scenery->SetActive(false);
    world.CreateGameObject("Crate", scenery->transform());
    GameObject* spot = world.CreateGameObject("Spot");
    spot->transform()->SetPositionAndRotation({4, 0, -9}, Quaternion::Euler(0, 90, 0));
    spot->AddComponent<Start1>()->Envirement = scenery;
    StepFrames(2);
    int copies = 0;
    for (GameObject* root : world.Roots()) {
        // The copy carries the original's name, so the original is told apart by its pointer.
        if (root == scenery || root->name != "Crates") continue;
        ++copies;
        EXPECT_TRUE(root->activeInHierarchy());
        EXPECT_EQ(root->transform()->position(), Vector3(4, 0, -9));
        EXPECT_EQ(root->transform()->childCount(), 1);
    }
    EXPECT_EQ(copies, 1);
}

} // namespace
} // namespace gw::test
