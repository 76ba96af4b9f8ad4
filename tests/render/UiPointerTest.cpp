#include "engine/render/UiPointer.h"

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/UiFocus.h"
#include "kits/controls/TouchJoystick.h"
#include "tests/render/UiFixture.h"

namespace gw::test {
namespace {

class UiPointerTest : public UiFixture {
  protected:
    // Presses and lets go at a window pixel.
    void Click(float x, float y, int pointer = 0) {
        pointer_.Down(pointer, x, y, layout);
        pointer_.Up(pointer, x, y, layout);
    }
    UiPointer pointer_;
};

TEST_F(UiPointerTest, AButtonClicksWhenLetGoOverItThroughAnythingItHolds) {
    int clicks = 0;
    GameObject* entry = ButtonWith("Mission 1", nullptr, {0, 0}, {100, 80}, clicks);
    Label(Element("Number", entry, {0, 0}), "1", 32);
    Panel("Lock", entry, {0, 0}); // fills the entry, on top of it
    Lay();
    Click(640, 360);
    EXPECT_EQ(clicks, 1);
    // Pressed, then dragged off before letting go: no click.
    pointer_.Down(0, 640, 360, layout);
    EXPECT_EQ(pointer_.pressed(), entry);
    pointer_.Move(0, 900, 360, layout);
    pointer_.Up(0, 900, 360, layout);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointer_.pressed(), nullptr);
}

// A replay hears the game's own buttons as clicks, by their path; the window's own buttons (not
// in a headless game) press without a word, and what they do is told in its own words.
TEST_F(UiPointerTest, ARecordedRunHearsTheGamesButtonsButNotTheWindowsOwn) {
    int clicks = 0;
    ButtonWith("Play", nullptr, {-200, 0}, {100, 80}, clicks);
    ButtonWith("Settings", nullptr, {200, 0}, {100, 80}, clicks)->tag = kWindowOnlyTag;
    Lay();
    std::vector<std::string> told;
    Input::SetRecorder([&told](const std::string& line) { told.push_back(line); });
    Click(440, 360);
    Click(840, 360);
    Input::SetRecorder(nullptr);
    EXPECT_EQ(clicks, 2) << "both buttons work";
    EXPECT_EQ(told, std::vector<std::string>{"click Canvas/Play"});
}

TEST_F(UiPointerTest, LockedButtonsAndButtonsUnderAPanelCannotBeClicked) {
    int locked = 0, covered = 0;
    ButtonWith("Locked", nullptr, {-300, 0}, {100, 80}, locked)->GetComponent<Button>()->interactable = false;
    ButtonWith("Covered", nullptr, {300, 0}, {100, 80}, covered);
    Panel("Victory", nullptr, {300, 0}, {400, 400});
    Lay();
    Click(340, 360);
    EXPECT_TRUE(pointer_.Down(1, 940, 360, layout)) << "the panel takes the press";
    pointer_.Up(1, 940, 360, layout);
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(covered, 0);
    EXPECT_FALSE(pointer_.Down(2, 20, 20, layout)) << "nothing there: the game gets the press";
}

TEST_F(UiPointerTest, SticksFollowTheirPointerInReferencePixelsWhateverTheWindowSize) {
    GameObject* stick = Panel("Stick", nullptr, {470, -200}, {180, 180});
    auto* joystick = stick->AddComponent<TouchJoystick>();
    joystick->horizontalAxis = "Horizontal";
    joystick->verticalAxis = "Joystick Move Y";
    int clicks = 0;
    ButtonWith("Drive", nullptr, {-470, 300}, {90, 90}, clicks);
    Lay(2560, 1440); // two window pixels to a reference pixel
    const UiRect r = RectOf(stick);
    pointer_.Down(1, r.centreX(), r.centreY(), layout);
    pointer_.Move(1, r.centreX() + 100, r.centreY() - 40, layout); // 50 right, 20 up
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move Y"), 0.2f);
    // Another finger presses a button meanwhile; the stick stays held.
    const UiRect b = RectOf(world.Find("Canvas/Drive"));
    Click(b.centreX(), b.centreY(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    pointer_.Up(1, r.centreX() + 100, r.centreY() - 40, layout);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move Y"), 0.0f);
}

TEST_F(UiPointerTest, CancellingLetsGoOfHeldSticks) {
    GameObject* stick = Panel("Stick", nullptr, {0, 0}, {180, 180});
    stick->AddComponent<TouchJoystick>();
    Lay();
    pointer_.Down(1, 640, 360, layout);
    pointer_.Move(1, 740, 360, layout);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 1.0f);
    pointer_.CancelAll(layout);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.0f);
    pointer_.Move(1, 640, 360, layout);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.0f) << "a cancelled finger drags nothing";
}

class UiFocusTest : public UiFixture {};

TEST_F(UiFocusTest, FocusStepsThroughPressableUncoveredButtonsAndPressesTheChosenOne) {
    int first = 0, locked = 0, covered = 0, last = 0;
    GameObject* a = ButtonWith("First", nullptr, {-300, 0}, {100, 60}, first);
    ButtonWith("Locked", nullptr, {-100, 0}, {100, 60}, locked)->GetComponent<Button>()->interactable = false;
    ButtonWith("Covered", nullptr, {100, 0}, {100, 60}, covered);
    Panel("Sheet", nullptr, {100, 0}, {200, 200});
    GameObject* d = ButtonWith("Last", nullptr, {300, 0}, {100, 60}, last);
    Lay();
    UiFocus focus;
    EXPECT_FALSE(focus.Activate(layout)) << "the first press only chooses";
    EXPECT_EQ(focus.focused(), a);
    focus.Step(layout);
    EXPECT_EQ(focus.focused(), d);
    EXPECT_TRUE(focus.Activate(layout));
    EXPECT_EQ(last, 1);
    focus.Step(layout); // wraps round
    EXPECT_EQ(focus.focused(), a);
    focus.Step(layout, true);
    EXPECT_EQ(focus.focused(), d);
    // The chosen button goes away: the focus goes with it.
    d->SetActive(false);
    Lay();
    focus.Refresh(layout);
    EXPECT_EQ(focus.focused(), nullptr);
    EXPECT_EQ(first + locked + covered, 0);
}

// A tick box swaps its whole page for a ticked twin: the focus stays where the player moved it,
// on the twin's button in the same place, and the next step goes on from there.
TEST_F(UiFocusTest, FocusStaysInPlaceWhenAPageIsSwappedForItsTwin) {
    int clicks = 0;
    GameObject* unticked = Panel("Unticked", nullptr, {0, 0}, {900, 500});
    GameObject* ticked = Panel("Ticked", nullptr, {0, 0}, {900, 500});
    GameObject* box = ButtonWith("TickBox", unticked, {-300, 0}, {80, 80}, clicks);
    ButtonWith("Ok", unticked, {0, -150}, {260, 90}, clicks);
    GameObject* twinBox = ButtonWith("UntickBox", ticked, {-300, 0}, {80, 80}, clicks);
    GameObject* twinOk = ButtonWith("Ok", ticked, {0, -150}, {260, 90}, clicks);
    ticked->SetActive(false);
    Lay();
    UiFocus focus;
    focus.Step(layout);
    ASSERT_EQ(focus.focused(), box);
    unticked->SetActive(false);
    ticked->SetActive(true);
    Lay();
    focus.Refresh(layout);
    EXPECT_EQ(focus.focused(), twinBox) << "the focus went back to nothing";
    focus.Step(layout);
    EXPECT_EQ(focus.focused(), twinOk);
    // Swapped back while OK is chosen: OK's twin keeps it, without a refresh in between.
    ticked->SetActive(false);
    unticked->SetActive(true);
    Lay();
    focus.Step(layout, true);
    EXPECT_EQ(focus.focused(), box) << "a step from the swapped page's OK goes back to the tick box";
    EXPECT_EQ(clicks, 0);
}

// A first press passes over the buttons the window never lands on first while the panel has
// another, in either direction; a page whose only button is one of them still gets it.
TEST_F(UiFocusTest, AFirstPressPassesOverButtonsNeverChosenFirst) {
    int clicks = 0;
    GameObject* sheet = Panel("Sheet", nullptr, {0, 0}, {900, 500});
    GameObject* back = ButtonWith("Back", sheet, {-300, 150}, {100, 60}, clicks);
    back->GetComponent<Button>()->onClick.calls.push_back({nullptr, "Menu", "Leave", {}});
    GameObject* go = ButtonWith("Go", sheet, {0, 0}, {100, 60}, clicks);
    GameObject* quit = ButtonWith("Quit", sheet, {300, -150}, {100, 60}, clicks);
    quit->GetComponent<Button>()->onClick.calls.push_back({nullptr, "Menu", "Quit", {}});
    Lay();
    for (bool backwards : {false, true}) {
        UiFocus focus;
        focus.NeverFirst({"Leave", "Quit"});
        focus.Step(layout, backwards);
        EXPECT_EQ(focus.focused(), go) << (backwards ? "backwards" : "forwards");
        focus.Step(layout, backwards);
        EXPECT_EQ(focus.focused(), backwards ? back : quit) << "after the first, every button is a step away";
    }
    go->SetActive(false);
    quit->SetActive(false);
    Lay();
    UiFocus focus;
    focus.NeverFirst({"Leave", "Quit"});
    EXPECT_FALSE(focus.Activate(layout));
    EXPECT_EQ(focus.focused(), back);
    EXPECT_EQ(clicks, 0);
}

// The arrows move the focus to the nearest button that way, straight ones first; at an edge it
// stays. A grid of 3 x 2 buttons (y up in the reference frame, so "up" is the top row).
TEST_F(UiFocusTest, ArrowsMoveTheFocusToTheNearestButtonThatWay) {
    int clicks = 0;
    GameObject* grid[2][3];
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            grid[row][col] = ButtonWith("B" + std::to_string(row) + std::to_string(col), nullptr,
                                        {-300.0f + col * 300.0f, 100.0f - row * 200.0f}, {120, 60}, clicks);
    Lay();
    struct Case {
        int row, col;
        float dx, dy;
        int toRow, toCol;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 1},  {0, 1, 1, 0, 0, 2}, {0, 2, 1, 0, 0, 2},  // right, to the edge
        {0, 1, -1, 0, 0, 0}, {0, 1, 0, 1, 1, 1}, {1, 1, 0, -1, 0, 1}, // left, down, up
        {1, 0, 0, 1, 1, 0},  {1, 2, 1, 0, 1, 2},                      // at the bottom and right edges
    };
    for (const Case& c : cases) {
        UiFocus focus;
        focus.Step(layout); // the first button
        while (focus.focused() != grid[c.row][c.col])
            focus.Step(layout);
        focus.StepToward(layout, c.dx, c.dy);
        EXPECT_EQ(focus.focused(), grid[c.toRow][c.toCol])
            << "from " << c.row << c.col << " by (" << c.dx << ", " << c.dy << ")";
    }
    UiFocus fresh;
    fresh.StepToward(layout, 0, 1);
    EXPECT_EQ(fresh.focused(), grid[0][0]) << "from nothing an arrow chooses as a first step does";
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace gw::test
