/*
 * Records the immediate GUI's calls as a list of commands for the current frame and matches
 * buttons against a queue of presses. The list is emptied lazily, by the first access after the
 * frame count changes, while queued presses outlive the frame until a button takes them.
 */
#include "game/shell/Gui.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace gw {
namespace {
struct State {
    std::vector<Gui::Command> drawn;
    std::int64_t frame = -1;
    std::vector<std::string> presses;
};
State& state() {
    static State s;
    return s;
}
// A new frame starts a new draw list.
std::vector<Gui::Command>& CurrentList() {
    State& s = state();
    if (s.frame != Time::frameCount) {
        s.drawn.clear();
        s.frame = Time::frameCount;
    }
    return s.drawn;
}
} // namespace

void Gui::Add(Command command) {
    // Stamps the skin current at the time of the call, so later skin changes leave recorded
    // commands alone.
    command.skin = skin;
    CurrentList().push_back(std::move(command));
}

void Gui::Label(GuiRect rect, std::string_view text) {
    Label(rect, text, label);
}

void Gui::Label(GuiRect rect, std::string_view text, const GuiStyle& style) {
    Add({Command::Kind::Label, rect, std::string(text), style, {}});
}

bool Gui::Button(GuiRect rect, std::string_view caption) {
    Add({Command::Kind::Button, rect, std::string(caption), label, {}});
    auto& presses = state().presses;
    auto it = std::find(presses.begin(), presses.end(), caption);
    if (it == presses.end()) return false;
    // Removes one match only, so two presses of the same caption answer two Button calls.
    presses.erase(it);
    return true;
}

void Gui::DrawTexture(GuiRect rect, const GuiTexture& texture) {
    Add({Command::Kind::Texture, rect, texture.name, label, {}});
}

void Gui::Press(std::string_view caption) {
    state().presses.emplace_back(caption);
}

const std::vector<Gui::Command>& Gui::Drawn() {
    // Goes through the frame check as well, so a frame that has drawn nothing yet returns an empty
    // list.
    return CurrentList();
}

void Gui::Reset() {
    state() = State{};
    skin.clear();
    label = GuiStyle{};
    cursorLocked = false;
}

} // namespace gw
