/*
 * Drives the main menu scene by pressing its buttons, or by calling its components directly, and
 * checks which objects show, which scene follows and which pages open. SetUp fills the build
 * settings before it opens the scene, and TearDown empties them again because they are static.
 * Delays are tested by running game time to just before and just after the moment they end, and
 * page openings are read from the log.
 */
#include "game/shell/MainMenu.h"
#include "game/shell/Menu_Vorel.h"
#include "game/shell/privacypolicy.h"

#include "tests/game/FlowFixture.h"

namespace gw::test {
namespace {

class MenuTest : public FlowFixture {
  protected:
    // The page addresses must be in place before the menu is opened and its buttons are used.
    void SetUp() override {
        BuildSettings::Set(nlohmann::json{{"urls",
                                           {{"privacyPolicy", "https://example.test/privacy"},
                                            {"moreGames", "https://example.test/games"},
                                            {"storePage", "https://example.test/store"}}}});
        Open(kMenu);
    }
    void TearDown() override { BuildSettings::Set(nlohmann::json::object()); }

    // A press that is refused fails the test and prints the path, so a later check does not fail
    // for an unexplained reason.
    void Click(std::string_view path) { EXPECT_TRUE(On<Button>(path)->Press()) << path; }
    Menu_Vorel* menu() const { return On<Menu_Vorel>("MenuCanvas"); }
};

TEST_F(MenuTest, PlayShowsTheLoadingOverlayAndOpensTheSelectionFiveSecondsLater) {
    Click("MenuCanvas/MainButtons/PlayButton");
    EXPECT_EQ(Played("MenuCanvas", "click"), 1);
    EXPECT_TRUE(Active("MenuCanvas/LoadingOverlay"));
    EXPECT_FALSE(Active("MenuCanvas/MainButtons"));
    // 4.95 seconds stops just short of the five-second wait; the further 0.1 brings the total to
    // 5.05 and passes it.
    Run(4.95);
    EXPECT_EQ(scene(), "Mainmenu");
    Run(0.1);
    EXPECT_EQ(scene(), "SelectionView_2022");
}

TEST_F(MenuTest, PlayWaitsOnGameTime) {
    Click("MenuCanvas/MainButtons/PlayButton");
    // With the scale at 0, eight seconds of frames add nothing to the wait, so the full five
    // seconds are still due once it returns to 1.
    Time::timeScale = 0.0f;
    Run(8.0);
    EXPECT_EQ(scene(), "Mainmenu");
    Time::timeScale = 1.0f;
    Run(5.05);
    EXPECT_EQ(scene(), "SelectionView_2022");
}

// Three routes lead to the same scene without a wait: the button, Menu_Vorel's Continue and
// MainMenu's Play. The menu is reopened before each later route because the one before has left
// it.
TEST_F(MenuTest, ContinueButtonsGoToTheSelectionAtOnce) {
    Click("MenuCanvas/MainButtons/ContinueButton");
    EXPECT_FALSE(MainMenu::mainmenufirst);
    StepFrames(1);
    EXPECT_EQ(scene(), "SelectionView_2022");

    Open(kMenu);
    menu()->Continue();
    StepFrames(1);
    EXPECT_EQ(scene(), "SelectionView_2022");
    Open(kMenu);
    On<MainMenu>("MenuCanvas")->Play();
    StepFrames(1);
    EXPECT_EQ(scene(), "SelectionView_2022");
}

TEST_F(MenuTest, ExitConfirmationHidesTheMenuUntilAnswered) {
    Click("MenuCanvas/MainButtons/ExitButton");
    EXPECT_TRUE(Active("MenuCanvas/ExitDialog"));
    EXPECT_FALSE(Active("MenuCanvas/MainButtons"));
    Click("MenuCanvas/ExitDialog/NoButton");
    EXPECT_FALSE(Active("MenuCanvas/ExitDialog"));
    EXPECT_TRUE(Active("MenuCanvas/MainButtons"));
    EXPECT_FALSE(Application::quitRequested());
    Click("MenuCanvas/MainButtons/ExitButton");
    Click("MenuCanvas/ExitDialog/YesButton");
    EXPECT_TRUE(Application::quitRequested());
    // The four clicks are exit, no, exit and yes.
    EXPECT_EQ(Played("MenuCanvas", "click"), 4);
}

// This path switches off single objects and not their parent, so ContinueButton stays visible
// although it sits in the same MainButtons group as two of the hidden ones.
TEST_F(MenuTest, OlderMenuExitHidesEachMenuButton) {
    auto* older = On<MainMenu>("MenuCanvas");
    const char* hidden[] = {"MenuCanvas/MainButtons/PlayButton", "MenuCanvas/PrivacyButton",
                            "MenuCanvas/MainButtons/ExitButton", "MenuCanvas/Machine"};
    older->Exit();
    EXPECT_TRUE(Active("MenuCanvas/ExitDialog"));
    for (const char* path : hidden)
        EXPECT_FALSE(Active(path)) << path;
    EXPECT_TRUE(Active("MenuCanvas/MainButtons/ContinueButton"));
    older->ButtonNo();
    EXPECT_FALSE(Active("MenuCanvas/ExitDialog"));
    for (const char* path : hidden)
        EXPECT_TRUE(Active(path)) << path;
    // The dialog is already closed here; the call asks to quit all the same.
    older->ButtonYes();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenuTest, WebPagesComeFromTheBuildSettings) {
    Click("MenuCanvas/MainButtons/MoreGamesButton");
    Click("MenuCanvas/MainButtons/RateButton");
    menu()->FeedBack();
    // Only the last three log lines are compared, since opening the scene may have logged others.
    // Their order is that of the three calls above.
    const std::vector<std::string> opened(log.end() - 3, log.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"Open URL: https://example.test/games",
                                                "Open URL: https://example.test/store",
                                                "Open URL: https://example.test/privacy"}));
}

TEST_F(MenuTest, PrivacyPageOpensAndCloses) {
    Click("MenuCanvas/PrivacyButton");
    EXPECT_TRUE(Active("MenuCanvas/PrivacyPolicy"));
    // The close button lies outside the PrivacyPolicy object, so it has to be shown and hidden
    // separately from the page.
    EXPECT_TRUE(Active("MenuCanvas/CloseButton"));
    EXPECT_FALSE(Active("MenuCanvas/PrivacyButton"));
    Click("MenuCanvas/PrivacyPolicy/ReadOnline");
    EXPECT_EQ(log.back(), "Open URL: https://example.test/privacy");
    Click("MenuCanvas/CloseButton");
    EXPECT_FALSE(Active("MenuCanvas/PrivacyPolicy"));
    EXPECT_FALSE(Active("MenuCanvas/CloseButton"));
    EXPECT_TRUE(Active("MenuCanvas/PrivacyButton"));
}

} // namespace
} // namespace gw::test
