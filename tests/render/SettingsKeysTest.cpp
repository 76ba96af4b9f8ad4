#include <ostream>

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "engine/render/ImGuiLayer.h"

namespace gw::test {
namespace {

struct KeyCase {
    const char* name;
    SDL_Scancode key;
    bool presses;
};

const KeyCase kKeys[] = {
    {"Return", SDL_SCANCODE_RETURN, true},
    {"KeypadEnter", SDL_SCANCODE_KP_ENTER, true},
    {"AnotherKey", SDL_SCANCODE_Q, false},
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsKeysTest : public ::testing::TestWithParam<KeyCase> {
  protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800.0f, 600.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        // As the SDL backend maps them: by scancode.
        io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
        io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
        io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
        io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    // One frame of a window with one button, the keys chose it; `held` is down. Whether the
    // button was pressed.
    bool Frame(SDL_Scancode held) {
        ImGuiIO& io = ImGui::GetIO();
        for (bool& down : io.KeysDown)
            down = false;
        for (float& input : io.NavInputs)
            input = 0.0f;
        if (held != SDL_SCANCODE_UNKNOWN) io.KeysDown[held] = true;
        ImGuiLayer::PressWithReturn(io);
        ImGui::NewFrame();
        ImGui::Begin("Settings");
        const bool pressed = ImGui::Button("Close");
        if (!chosen_) {
            // The player stepped onto the button with the arrow keys.
            ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
            ImGui::GetCurrentContext()->NavDisableHighlight = false;
            chosen_ = true;
        }
        ImGui::End();
        ImGui::Render();
        return pressed;
    }

    bool chosen_ = false;
};

// The game's buttons are pressed with Return; so is the button chosen in the settings screen.
TEST_P(SettingsKeysTest, ReturnPressesTheChosenControl) {
    EXPECT_FALSE(Frame(SDL_SCANCODE_UNKNOWN));
    EXPECT_FALSE(Frame(SDL_SCANCODE_UNKNOWN));
    EXPECT_EQ(Frame(GetParam().key), GetParam().presses);
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingsKeysTest, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gw::test
