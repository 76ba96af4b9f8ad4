/*
 * Loads game scenes through the gameplay fixture and checks that their plain texts fit where the
 * layout puts them. For each screen the test sets the mission, loads the scene, lets it run, then
 * shows one panel at a time and calls Check at three window sizes. Check rebuilds the shared
 * layout with the same text painter it later measures with, so both work from the same glyph
 * sizes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/render/UiFonts.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiTextPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/GlobalScripts.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

struct Screen {
    const char* scene;
    int mission;
    // Each entry gives one round of checks, so a screen needs at least one entry to be checked.
    std::vector<const char*> panels; // shown over the scene, one at a time (none: as it starts)
};

const Screen kScreens[] = {
    {"Mainmenu", 0, {"", "MenuCanvas/PrivacyPolicy", "MenuCanvas/ExitDialog", "MenuCanvas/LoadingOverlay"}},
    {"SelectionView_2022", 0, {""}},
    {"PlayroundView_2022", 1, {""}},
    {"PlayroundView_2022",
     17,
     {"", "MissionCanvas/VictoryPanel", "MissionCanvas/FailedPanel", "MissionCanvas/PausedPanel",
      "MissionCanvas/CommercialPanel", "MissionCanvas/StartHint", "Canvas/TimeUpPanel"}},
    {"PlayroundView_2022", 24, {""}},
    {"PlayroundView_2022", 44, {""}},
};

// The game's screens laid out at 800 x 600 with the real typeface: every text's lines fit the
// box the layout gave it, and that box lies inside the window and inside the panel it is placed
// in.
class TextFitTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // The order matters: ImGui::GetIO needs a current context, and the atlas has to be built
        // before glyphs can be measured, as no renderer does it here.
        ImGui::CreateContext();
        fonts_.Load();
        ImGui::GetIO().Fonts->Build();
        text_.emplace(fonts_);
    }
    void TearDown() override {
        // Undoes SetUp in reverse, dropping the painter before the context and its font atlas go.
        text_.reset();
        ImGui::DestroyContext();
        GameplayFixture::TearDown();
    }

    void Check(const std::string& what, int width, int height) {
        layout_.Build(world, width, height, [this](const std::string& t, float size, float wrap) {
            return text_->Measure(t, size, wrap);
        });
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        int texts = 0;
        for (const UiLayout::Element& e : layout_.elements()) {
            const GameObject& o = *e.object;
            const Text* t = o.GetComponent<Text>();
            // Texts sharing an object with a button, image or slider are left out, as are disabled
            // and empty ones; they don't count towards `texts` either.
            if (!t || !t->enabled() || t->text.empty() || o.GetComponent<Button>() ||
                o.GetComponent<Image>() || o.GetComponent<Slider>())
                continue;
            ++texts;
            const UiRect& r = e.rect;
            const std::string where = what + ": \"" + t->text.substr(0, 40) + "\" (" + o.name + ")";
            // Measures at the final pixel size, font size times layout scale times the element's
            // own scale, and with the layout's wrap width, so lines break as they were laid out.
            const Vector2 lines = text_->Measure(
                t->text, static_cast<float>(t->fontSize) * layout_.scale() * e.textScale, e.wrapWidth);
            // These bounds allow one pixel of slack.
            EXPECT_LE(lines.x, r.width + 1.0f) << where;
            EXPECT_LE(lines.y, r.height + 1.0f) << where;
            EXPECT_GE(r.x, -1.0f) << where;
            EXPECT_GE(r.y, -1.0f) << where;
            EXPECT_LE(r.right(), w + 1.0f) << where;
            EXPECT_LE(r.bottom(), h + 1.0f) << where;
            const Transform* parent = o.transform()->parent();
            const UiLayout::Element* panel = parent ? layout_.Find(parent->gameObject()) : nullptr;
            // A text is held to its parent's box only if its centre lies in it; one placed beside
            // its parent answers to the window alone.
            if (panel && panel->rect.Contains(r.centreX(), r.centreY())) {
                EXPECT_GE(r.x, panel->rect.x - 1.0f) << where;
                EXPECT_GE(r.y, panel->rect.y - 1.0f) << where;
                EXPECT_LE(r.right(), panel->rect.right() + 1.0f) << where;
                EXPECT_LE(r.bottom(), panel->rect.bottom() + 1.0f) << where;
            }
        }
        // Without this, a screen where no text qualified would pass with nothing checked.
        EXPECT_GT(texts, 0) << what;
    }

    UiFonts fonts_;
    // Optional because the painter is made in SetUp, once the fonts are loaded.
    std::optional<UiTextPainter> text_;
    UiLayout layout_;
};

TEST_F(TextFitTest, NoTextLeavesItsPanelOrTheWindowAt800x600) {
    for (const Screen& screen : kScreens) {
        // Set before the load, so that code running as the scene starts finds this mission number.
        GlobalScripts::CurrLevelIndex = screen.mission;
        LoadScene(screen.scene);
        StepSeconds(12.0); // briefings type themselves out
        for (const char* path : screen.panels) {
            GameObject* panel = *path ? Find(path) : nullptr;
            if (*path) {
                ASSERT_NE(panel, nullptr) << path;
                panel->SetActive(true);
            }
            const std::string what =
                std::string(screen.scene) + " " + std::to_string(screen.mission) + " " + path;
            // Covers two 4:3 sizes and a 16:9 one, all on the same scene state, since no time is
            // stepped between them.
            for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1280, 720}, std::pair{1024, 768}})
                Check(what, w, h);
            // Hidden again so that the next panel is laid out without this one over the scene.
            if (panel) panel->SetActive(false);
        }
    }
}

} // namespace
} // namespace gw::test
