#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/window/ConsentSprites.h"
#include "engine/core/Application.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Image.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

struct WindowCase {
    const char* name;
    int width, height;
    float top, bottom; // banner strips
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

// The window shapes a player meets: wider and narrower than the page, and with a banner's strip.
const WindowCase kWindows[] = {
    {"Wide1280x720", 1280, 720, 0, 0},        {"Small800x600", 800, 600, 0, 0},
    {"Square1024x768", 1024, 768, 0, 0},      {"Tall1280x1024", 1280, 1024, 0, 0},
    {"UltraWide2560x1080", 2560, 1080, 0, 0}, {"BannerStrip800x600", 800, 600, 0, 50},
};

// The shipped pictures, read from the source's streaming folder as the game reads its own.
class ConsentPictureFitTest : public GameplayFixture, public ::testing::WithParamInterface<WindowCase> {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        dataPath_ = Application::persistentDataPath();
        streamingPath_ = Application::streamingAssetsPath();
        Application::Configure(Application::isHeadless(), dataPath_,
                               std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "streaming");
    }
    void TearDown() override {
        GameplayFixture::TearDown();
        Application::Configure(Application::isHeadless(), dataPath_, streamingPath_);
    }
    std::filesystem::path dataPath_, streamingPath_;
};

// The consent page is one picture with its buttons drawn in, and the page's button elements
// (pressed, and ringed by the keyboard's focus) laid out over it: at any window shape the picture
// is drawn where the elements land, so the OK element covers the picture's green OK and no more.
TEST_P(ConsentPictureFitTest, TheOkElementLiesOnThePicturesOk) {
    LoadScene("ConsentView");
    StepFrames(5);
    GameObject* page = Find("ConsentCanvas/ConsentUntick");
    GameObject* ok = Find("ConsentCanvas/ConsentUntick/OkButton");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(page->activeInHierarchy());
    UiSprites::Pixels pixels;
    ASSERT_TRUE(ConsentSprites::Find(world, *page, *page->GetComponent<Image>(), pixels))
        << "no page picture";

    // The picture's OK: its green pixels' bounds.
    int x0 = pixels.width, y0 = pixels.height, x1 = -1, y1 = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint8_t* p = pixels.rgba + (static_cast<size_t>(y) * pixels.width + x) * 4;
            if (p[1] < 120 || p[0] > 80 || p[2] > 90) continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        }
    ASSERT_GT(x1, x0) << "no green OK in the picture";

    const WindowCase& w = GetParam();
    UiLayout layout;
    layout.Build(
        world, w.width, w.height,
        [](const std::string& t, float size, float) {
            return Vector2{0.55f * size * t.size(), 1.2f * size};
        },
        w.top, w.bottom);
    const UiLayout::Element* pageElement = layout.Find(page);
    const UiLayout::Element* okElement = layout.Find(ok);
    ASSERT_NE(pageElement, nullptr);
    ASSERT_NE(okElement, nullptr);
    const UiRect drawn = UiPainter::PictureRect(pageElement->rect, pixels.width, pixels.height);
    const float sx = drawn.width / static_cast<float>(pixels.width);
    const float sy = drawn.height / static_cast<float>(pixels.height);
    const UiRect green{drawn.x + static_cast<float>(x0) * sx, drawn.y + static_cast<float>(y0) * sy,
                       static_cast<float>(x1 - x0) * sx, static_cast<float>(y1 - y0) * sy};
    const UiRect& element = okElement->rect;
    // Within two window pixels, or a picture pixel where the picture is drawn larger.
    const float slack = std::max(2.0f, std::max(sx, sy));
    EXPECT_NEAR(element.x, green.x, slack);
    EXPECT_NEAR(element.y, green.y, slack);
    EXPECT_NEAR(element.right(), green.right(), slack);
    EXPECT_NEAR(element.bottom(), green.bottom(), slack);
}

INSTANTIATE_TEST_SUITE_P(Windows, ConsentPictureFitTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gw::test
