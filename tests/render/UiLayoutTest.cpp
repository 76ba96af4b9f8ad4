#include "engine/render/UiLayout.h"
#include <algorithm>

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

// Letters half as wide as tall, wrapping at whole letters, lines 1.2 sizes high.
Vector2 Wrapping(const std::string& text, float size, float wrap) {
    const float letter = 0.5f * size;
    const auto perLine = std::max<size_t>(static_cast<size_t>(wrap / letter), 1);
    const size_t lines = (text.size() + perLine - 1) / perLine;
    return {letter * static_cast<float>(std::min(text.size(), perLine)),
            1.2f * size * static_cast<float>(lines)};
}

TEST_F(UiLayoutTest, TextsWrapThenShrinkToTheirBoxAndUnsizedOnesStayInTheirPanel) {
    const std::string forty(40, 'x');
    struct Case {
        const char* what;
        Vector2 panelSize; // the box the text is in (0: the text is sized itself)
        Vector2 textSize;
        Vector2 at;
        float scale; // the share of its size it should be drawn at
    };
    // At 30 px a letter is 15 px: forty take 600 px on one line.
    const Case cases[] = {
        {"room enough", {800, 100}, {}, {0, 0}, 1.0f},
        {"wraps to two lines in height enough", {400, 100}, {}, {0, 0}, 1.0f},
        {"two lines too many for the height: shrinks", {400, 40}, {}, {0, 0}, 0.0f},
        {"a sized text too small for itself", {}, {300, 44}, {0, 0}, 0.0f},
        {"near the panel's edge: slid inside", {400, 200}, {}, {150, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        world.DestroyAll();
        world.ActivatePending();
        canvas = world.CreateGameObject("Canvas");
        GameObject* box = c.panelSize.x > 0 ? Panel("Box", nullptr, {0, 0}, c.panelSize) : canvas;
        GameObject* text = Element("Text", box, c.at, c.textSize);
        Label(text, forty, 30);
        world.ActivatePending();
        layout.Build(world, 1280, 720, &Wrapping);
        const UiLayout::Element* e = layout.Find(text);
        ASSERT_NE(e, nullptr) << c.what;
        const Vector2 lines = Wrapping(forty, 30.0f * e->textScale, e->wrapWidth);
        const UiRect within = c.panelSize.x > 0 ? RectOf(box) : e->rect;
        EXPECT_LE(lines.x, within.width + 0.5f) << c.what;
        EXPECT_LE(lines.y, within.height + 0.5f) << c.what;
        EXPECT_GE(e->rect.x, within.x - 0.5f) << c.what;
        EXPECT_LE(e->rect.right(), within.right() + 0.5f) << c.what;
        if (c.scale > 0.0f)
            EXPECT_FLOAT_EQ(e->textScale, c.scale) << c.what;
        else
            EXPECT_LT(e->textScale, 1.0f) << c.what;
    }
}

// A banner's strip at the top or bottom is the banner's alone: titles and buttons at the edges
// move inside the rest, which still fits the reference screen, and presses map to them there;
// a button's label stays centred on it, at its own size, however the strips push it.
TEST_F(UiLayoutTest, BannerStripsKeepTheInterfaceClearOfTheAds) {
    GameObject* title = Panel("Title", nullptr, {0, 330}, {600, 60});
    GameObject* button = Panel("Button", nullptr, {0, -330}, {200, 60});
    GameObject* label = Element("Label", button, {0, 0});
    Label(label, "PRIVACY", 20);
    struct Case {
        float top, bottom;
    };
    for (const Case& c : {Case{0, 0}, Case{90, 0}, Case{30, 0}, Case{0, 50}, Case{90, 50}}) {
        world.ActivatePending();
        layout.Build(world, 1280, 720, &UiFixture::Measure, c.top, c.bottom);
        const UiRect t = RectOf(title), b = RectOf(button);
        EXPECT_GE(t.y, c.top - 0.1f) << c.top;
        EXPECT_LE(b.bottom(), 720.0f - c.bottom + 0.1f) << c.bottom;
        EXPECT_NEAR(t.y - c.top, 0.0f, 60.0f) << "the title keeps to the top of what is left";
        ASSERT_NE(layout.HitTest(b.centreX(), b.centreY()), nullptr);
        EXPECT_EQ(layout.HitTest(b.centreX(), b.centreY())->object, button);
        const Vector2 ref = layout.ToReference(b.centreX(), b.centreY());
        EXPECT_NEAR(ref.y, -330.0f, 0.5f) << "the press lands where the button is in reference pixels";
        const UiLayout::Element* l = layout.Find(label);
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(l->rect.centreY(), b.centreY(), 0.5f)
            << "label off its button's centre, strips " << c.top << " / " << c.bottom;
        EXPECT_FLOAT_EQ(l->textScale, 1.0f) << "label shrunk, strips " << c.top << " / " << c.bottom;
    }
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
