/*
 * Tests the scene files rather than scenes built in code. It runs the generator in check mode,
 * compares the build order, then loads scenes into a world and follows the links between the
 * loaded objects. The first test needs python3 on the path and the source tree in place.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "game/rigs/ActionCamraControl.h"
#include "tests/game/FlowFixture.h"
#include "tests/game/sidemodes/CombatFixture.h"

namespace gw::test {
namespace {

// The script's --check run must end with status 0. The quotes in the command keep a source path
// with spaces in one piece.
TEST(SideModeScenesTest, TheSceneFilesMatchTheirGenerator) {
    const std::string command =
        "python3 '" + std::string(GROUNDWORKS_SOURCE_DIR) + "/tools/scenegen/sidemode_scenes.py' --check";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The whole list is compared in order, so adding, removing or moving a scene in build.json means
// changing this list too.
TEST(SideModeScenesTest, TheNewScenesFollowTheFourFixedOnesInTheBuildOrder) {
    const nlohmann::json build = ReadJson(SourceScenes() / "build.json");
    std::vector<std::string> names;
    for (const auto& s : build["scenes"])
        names.push_back(s["name"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"ConsentView", "Mainmenu", "SelectionView_2022",
                                               "PlayroundView_2022", "CombatArena", "SpaceScene1",
                                               "SpaceScene2", "SpaceScene3", "SpaceScene4"}));
}

class CombatArenaSceneTest : public CombatFixture {
  protected:
    // Reads, instantiates and activates one scene file. ASSERT macros need a function returning
    // void, and a failed one leaves only this function, so the calling test carries on after it.
    void Load(const std::string& name) {
        std::string error;
        auto file = SceneFile::Read(SourceScenes() / (name + ".json"), error);
        ASSERT_TRUE(file) << error;
        ASSERT_TRUE(file->Instantiate(world, error)) << error;
        world.ActivatePending();
    }
};

// The four scenes are loaded into the same world one after another. The number in the backdrop's
// name shows that the latest load added its own object.
TEST_F(CombatArenaSceneTest, EveryBackdropSceneLoads) {
    for (int n = 1; n <= 4; ++n) {
        Load("SpaceScene" + std::to_string(n));
        EXPECT_NE(world.Find("SpaceBackdrop" + std::to_string(n)), nullptr);
    }
}

TEST_F(CombatArenaSceneTest, TheArenasObjectiveCountsItsThreeGuards) {
    Load("CombatArena");
    Step();
    const StatmentView* view = StatmentView::instance.get();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->AllObjectives.size(), 44u) << "one per mission number";
    const Objective& kill = view->AllObjectives[0].All.at(0);
    EXPECT_EQ(kill.type, ObjectiveTypes::Kill);
    std::vector<std::string> guards;
    // An unset link is written down as an empty name, so it shows up as a difference in the list
    // comparison.
    for (const AssociatedObject& a : kill.AsociatedObjects)
        guards.push_back(a.AObject ? a.AObject->name : "");
    EXPECT_EQ(guards, (std::vector<std::string>{"GuardNear", "GuardMid", "GuardFar"}));
    for (const AssociatedObject& a : kill.AsociatedObjects) {
        const auto* damage = a.AObject->GetComponent<CharacterDamage>();
        ASSERT_NE(damage, nullptr);
        EXPECT_TRUE(damage->deadReplacement);
        // A pooled guard's body waits eight places further on in the pool.
        if (damage->poolID > 0) {
            // With an offset of eight, a guard in pool slot 3 needs a body template in slot 11.
            // Guards whose poolID is 0 or less are not checked here.
            EXPECT_TRUE(
                ObjectPool::Current()->templates.at(damage->poolID + CharacterDamage::kBodyPoolOffset));
        }
    }
    const auto* killCamera = world.FindObjectOfType<ActionCamraControl>();
    ASSERT_NE(killCamera, nullptr);
    const auto* switcher = world.FindObjectOfType<WeaponSwitcher>();
    ASSERT_NE(switcher, nullptr);
    ASSERT_EQ(switcher->weapons.size(), 4u);
    // The four weapons must all point at the one object that carries the kill camera.
    for (const Ref<Weapon>& w : switcher->weapons)
        EXPECT_EQ(w->actionCamera.get(), killCamera->gameObject());
}

} // namespace
} // namespace gw::test
