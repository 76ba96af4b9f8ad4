#include "engine/render/UiLayout.h"

#include "engine/scene/MeshRenderer.h"
#include "tests/render/UiFixture.h"

namespace gw::test {
namespace {

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, SizedElementsScaleWithTheWindowAroundItsCentre) {
    GameObject* box = Panel("Box", nullptr, {100, 50}, {200, 80});
    Lay(1280, 720);
    ExpectRect(RectOf(box), 740, 310, 200, 80);
    // Twice the reference screen: everything twice as far from the centre and twice as big.
    Lay(2560, 1440);
    EXPECT_FLOAT_EQ(layout.scale(), 2.0f);
    ExpectRect(RectOf(box), 1480, 620, 400, 160);
}

TEST_F(UiLayoutTest, ElementsTowardsAnEdgeKeepTheirDistanceFromItOnWiderWindows) {
    GameObject* corner = Panel("Corner", nullptr, {560, 300}, {90, 90});
    GameObject* inCorner = Panel("InCorner", corner, {-100, 0}, {40, 40});
    GameObject* middle = Panel("Middle", nullptr, {200, 0}, {90, 90});
    GameObject* left = Panel("Left", nullptr, {-470, -200}, {180, 180});
    Lay(1920, 720); // 320 spare pixels on either side of the reference screen
    ExpectRect(RectOf(corner), 1920 - 80, 60, 90, 90);
    ExpectRect(RectOf(inCorner), 1920 - 180, 60, 40, 40); // children go with their top element
    ExpectRect(RectOf(middle), 960 + 200, 360, 90, 90);
    ExpectRect(RectOf(left), 960 - 320 - 470, 560, 180, 180);
}

TEST_F(UiLayoutTest, UnsizedElementsTakeTheSizeOfWhatTheyShow) {
    int clicks = 0;
    GameObject* button = ButtonWith("Play", nullptr, {0, 100}, {}, clicks);
    Label(Element("Label", button, {0, 0}), "PLAY", 20);
    GameObject* text = Element("Title", nullptr, {0, 260});
    Label(text, "GROUNDWORKS", 40);
    GameObject* background = Panel("Background", nullptr, {0, 0});
    GameObject* marker = Panel("Marker", nullptr, {-400, 0});
    GameObject* dialog = Panel("Dialog", nullptr, {0, -200});
    Label(Element("Question", dialog, {0, 30}), "Quit?", 20);
    int yes = 0;
    GameObject* yesButton = ButtonWith("Yes", dialog, {-60, -30}, {100, 40}, yes);
    GameObject* cover = Panel("Cover", dialog, {0, 0});
    Lay();
    // A button fits its label: 4 letters of 10 px plus 1.6 sizes across, 24 px plus 1.2 sizes down.
    ExpectRect(RectOf(button), 640, 260, 40 + 32, 24 + 24);
    ExpectRect(RectOf(text), 640, 100, 220, 48);
    ExpectRect(RectOf(background), 640, 360, 1280, 720);
    ExpectRect(RectOf(marker), 240, 360, 32, 32);
    // The dialog wraps its question and button (and its cover fills it): the button reaches
    // 110 px left and 50 px down of the dialog's centre, the question 42 px up; 24 px padding.
    const UiRect d = RectOf(dialog);
    ExpectRect(d, 640, 560, 2 * (110 + 24), 2 * (50 + 24));
    ExpectRect(RectOf(yesButton), 580, 590, 100, 40);
    ExpectRect(RectOf(cover), d.centreX(), d.centreY(), d.width, d.height);
}

TEST_F(UiLayoutTest, OnlyShownInterfaceTreesAreLaidOutAndTextsOnMachinesStayInTheWorld) {
    GameObject* hidden = Panel("Hidden", nullptr, {0, 0}, {10, 10});
    GameObject* insideHidden = Panel("Inside", hidden, {0, 0}, {5, 5});
    hidden->SetActive(false);
    GameObject* truck = world.CreateGameObject("Truck");
    truck->AddComponent<MeshRenderer>();
    GameObject* label = world.CreateGameObject("Label", truck->transform());
    Label(label, "The truck is full", 30);
    GameObject* shown = Panel("Shown", nullptr, {0, 0}, {10, 10});
    Lay();
    EXPECT_EQ(layout.Find(hidden), nullptr);
    EXPECT_EQ(layout.Find(insideHidden), nullptr);
    EXPECT_EQ(layout.Find(label), nullptr);
    EXPECT_NE(layout.Find(shown), nullptr);
}

TEST_F(UiLayoutTest, HitTestFindsTheTopmostImageAndLetsTextsThrough) {
    GameObject* below = Panel("Below", nullptr, {0, 0}, {400, 400});
    GameObject* above = Panel("Above", nullptr, {100, 0}, {200, 200});
    Label(Element("Caption", nullptr, {0, 0}), "over everything", 30);
    Lay();
    ASSERT_NE(layout.HitTest(740, 360), nullptr);
    EXPECT_EQ(layout.HitTest(740, 360)->object, above);
    EXPECT_EQ(layout.HitTest(500, 360)->object, below);
    EXPECT_EQ(layout.HitTest(1200, 700), nullptr);
    const Vector2 ref = layout.ToReference(740, 260);
    EXPECT_FLOAT_EQ(ref.x, 100.0f);
    EXPECT_FLOAT_EQ(ref.y, 100.0f);
}

} // namespace
} // namespace gw::test
