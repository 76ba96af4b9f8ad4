#include <algorithm>

#include "app/window/MissionDialogs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/level/Manager_Vorel.h"
#include "tests/render/KeyboardFixture.h"

namespace gw::test {
namespace {

using KeyboardFlowTest = KeyboardFixture;

// A keyboard player pauses with Esc (or P) and goes on with the same key: it presses the
// mission's own pause button, then the pause panel's RESUME, so the game pauses as it does for
// a tap. Before the pause button shows, and under the pause panel, the key presses nothing else.
TEST_F(KeyboardFlowTest, EscPausesTheMissionAndGoesOn) {
    ASSERT_TRUE(Started17()) << "the keys never started the mission";
    GameObject* paused = Find("MissionCanvas/PausedPanel");
    GameObject* pause = Find("MissionCanvas/PauseButton");
    ASSERT_NE(paused, nullptr);
    ASSERT_NE(pause, nullptr);
    for (int i = 0; i < 120 && !pause->activeInHierarchy(); ++i)
        Frame();
    ASSERT_TRUE(pause->activeInHierarchy());

    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}) {
        Tap(key);
        EXPECT_TRUE(paused->activeInHierarchy()) << "key " << key << " paused";
        EXPECT_EQ(Time::timeScale, 0.0f);
        Hold({}, 10);
        EXPECT_TRUE(paused->activeInHierarchy()) << "the panel stays until the key again";
        Tap(key);
        EXPECT_FALSE(paused->activeInHierarchy()) << "key " << key << " went on";
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(pause->activeInHierarchy());
    }
}

// Mission 17's hint (curl the bucket, swing over the truck) lies over the machine until its OK
// is pressed; once the player works the arm it has been read, and it goes by itself. Keys of
// the window alone (the view, the overlay) leave it up.
TEST_F(KeyboardFlowTest, TheStartHintGoesOnceThePlayerWorksTheMachine) {
    ASSERT_TRUE(Started17()) << "the keys never started the mission";
    GameObject* hint = Find("MissionCanvas/StartHint");
    ASSERT_NE(hint, nullptr);
    for (int i = 0; i < 120 && !hint->activeInHierarchy(); ++i)
        Frame();
    ASSERT_TRUE(hint->activeInHierarchy()) << "mission 17 gives its hint after START";
    Hold({SDL_SCANCODE_Q, SDL_SCANCODE_F1}, 10);
    EXPECT_TRUE(hint->activeInHierarchy()) << "turning the view is not working the machine";
    Hold({SDL_SCANCODE_K}, 3);
    EXPECT_FALSE(hint->activeInHierarchy()) << "lowering the arm put the hint away";
}

// B presses the mode button on screen as a tap would: mission 17's Drive, from the arm to
// driving the excavator. Keys of the window alone leave the mode as it is.
TEST_F(KeyboardFlowTest, BPressesTheModeButton) {
    ASSERT_TRUE(Started17()) << "the keys never started the mission";
    ASSERT_EQ(ControlModeProbe::Probe(world), ControlsTable::ExcavatorArm);
    Hold({SDL_SCANCODE_Q}, 5);
    EXPECT_EQ(ControlModeProbe::Probe(world), ControlsTable::ExcavatorArm);
    Tap(SDL_SCANCODE_B);
    Frame();
    EXPECT_EQ(ControlModeProbe::Probe(world), ControlsTable::Driving);
}

// "GET TO WORK!" shows for two seconds after START, in a tree of its own loaded after the panels';
// a dialog opened meanwhile (the player pauses at once, or the mission ends) lies over it.
struct DialogCase {
    const char* name;
    const char* panel;
    enum class Opened { ByEsc, ByFailure, BySuccess } opened;
};

const DialogCase kDialogs[] = {
    {"PausedWithEsc", "MissionCanvas/PausedPanel", DialogCase::Opened::ByEsc},
    {"Failed", "MissionCanvas/FailedPanel", DialogCase::Opened::ByFailure},
    {"Succeeded", "MissionCanvas/VictoryPanel", DialogCase::Opened::BySuccess},
};

class DialogOverIntroTest : public KeyboardFixture, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogOverIntroTest, TheDialogLiesOverTheIntroBanner) {
    layout_.onTop = &MissionDialogs::Is;
    ASSERT_TRUE(Started17()) << "the keys never started the mission";
    switch (GetParam().opened) {
    case DialogCase::Opened::ByEsc:
        Tap(SDL_SCANCODE_ESCAPE);
        break;
    case DialogCase::Opened::ByFailure:
        Manager_Vorel::instance->OnFail();
        break;
    case DialogCase::Opened::BySuccess:
        Manager_Vorel::instance->OnSuccess();
        break;
    }
    Frame();
    GameObject* banner = Find("MissionIntro/ObjectiveBanner");
    GameObject* dialog = Find(GetParam().panel);
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(banner->activeInHierarchy()) << "the intro is over already";
    ASSERT_TRUE(dialog->activeInHierarchy()) << "the dialog did not open";
    // Places in the drawing order; the number of elements when not drawn.
    const auto& drawn = layout_.elements();
    const auto at = [&](const GameObject* o) {
        return std::find_if(drawn.begin(), drawn.end(),
                            [o](const UiLayout::Element& e) { return e.object == o; }) -
               drawn.begin();
    };
    const auto none = static_cast<std::ptrdiff_t>(drawn.size());
    ASSERT_NE(at(banner), none);
    ASSERT_NE(at(dialog), none);
    EXPECT_GT(at(dialog), at(banner)) << "the banner is drawn over the dialog";
    for (const Transform* part : dialog->transform()->children()) {
        if (at(part->gameObject()) == none) continue;
        EXPECT_GT(at(part->gameObject()), at(banner)) << part->gameObject()->name << " under the banner";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogOverIntroTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gw::test
