/*
 * Shows the player's settings in a centred window and writes changes straight to WindowSettings or
 * to the control table passed in. Rebinding runs across frames: a button in Controls calls Await,
 * Handle takes the next fitting event to Offer, and Offer either finishes or records a conflict,
 * which Controls then puts to the player as Swap or Cancel. pending_, conflict_ and message_ carry
 * this between calls, and a conflict exists only while pending_ is set. Events should reach Handle
 * before the frame's Draw, since took_ lasts until Draw ends.
 */
#include "app/window/SettingsScreen.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "app/window/ControlsTable.h"
#include "engine/core/Debug.h"
#include "engine/render/ControlNames.h"
#include "engine/render/WindowSettings.h"

namespace gw {
namespace {

// The share of an axis's full travel that counts as a deliberate push; smaller movement, such as a
// stick's drift at rest, is ignored.
constexpr float kStickPushed = 0.6f;
// The position in this list is the stored quality number, so the order matters.
constexpr const char* kQualities[] = {"Low", "Medium", "High"};
const ImVec4 kWarning(1.0f, 0.7f, 0.25f, 1.0f);

using Device = ControlBindings::Device;

// The slider works on a copy, and set is called only on a change; the result tells the caller
// whether to act. AlwaysClamp holds typed values between low and high too.
bool Percent(const char* label, int value, int low, int high, const std::function<void(int)>& set) {
    int v = value;
    if (!ImGui::SliderInt(label, &v, low, high, "%d %%", ImGuiSliderFlags_AlwaysClamp)) return false;
    set(v);
    return true;
}

} // namespace

void SettingsScreen::Open() {
    // A repeated call neither logs again nor takes the focus again.
    if (open_) return;
    open_ = true;
    focus_ = true;
    Debug::Log(kOpened);
}

void SettingsScreen::Close() {
    open_ = false;
    // Dropping the wait here keeps a half-made binding from resuming at the next Open.
    Cancel();
}

// Starts a new wait in place of whatever was under way. The old conflict must go, or Handle would
// not take the next press.
void SettingsScreen::Await(ControlBindings::Where at, Device device) {
    pending_ = Pending{at, device};
    conflict_.reset();
    message_.clear();
}

void SettingsScreen::Swap(std::vector<ControlMode>& table) {
    // Both halves are needed: pending_ gives the place being set, conflict_ the place that holds
    // the control and the control itself.
    if (pending_ && conflict_)
        ControlBindings::Swap(table, pending_->at, conflict_->other, conflict_->source);
    Cancel();
}

void SettingsScreen::Cancel() {
    pending_.reset();
    conflict_.reset();
    message_.clear();
}

std::optional<ControlSource> SettingsScreen::ControlOf(const SDL_Event& e, Device device) {
    if (device == Device::Keyboard) {
        // Auto-repeat is skipped, so a key held since before the wait is not taken as the answer.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) return ControlSource::Key(e.key.keysym.scancode);
        return std::nullopt;
    }
    if (e.type == SDL_CONTROLLERBUTTONDOWN) return ControlSource::PadButton(e.cbutton.button);
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        // For example, 20000 is about 0.61 and passes with direction 1, -20000 passes with
        // direction -1, and 19000 is about 0.58 and is ignored.
        const float v = static_cast<float>(e.caxis.value) / 32767.0f;
        if (std::fabs(v) >= kStickPushed)
            return ControlSource::PadAxis(e.caxis.axis, v > 0.0f ? 1.0f : -1.0f);
    }
    return std::nullopt;
}

void SettingsScreen::Offer(const ControlSource& source, std::vector<ControlMode>& table) {
    if (!pending_ || conflict_) return;
    // An empty result ends the wait. Otherwise it names the action that already has the control,
    // and pending_ stays set because Swap needs it.
    const auto other = ControlBindings::Bind(table, pending_->at, source, &ControlsTable::Together);
    if (!other) {
        pending_.reset();
        message_.clear();
        return;
    }
    conflict_ = Conflict{*other, source};
    const ControlMode& mode = table[other->mode];
    message_ = ControlNames::Of(source) + " already does \"" + mode.actions[other->action].what + "\" (" +
               mode.name + "). Swap the two, or cancel and press another.";
}

// True tells the caller that the screen has used the event.
bool SettingsScreen::Handle(const SDL_Event& e, std::vector<ControlMode>& table) {
    if (!open_) return false;
    const bool escape = e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE;
    if (pending_ && !conflict_) {
        // Escape is tested before ControlOf, so during a wait it cancels and is not bound.
        if (escape) {
            pending_.reset();
            return true;
        }
        if (const auto source = ControlOf(e, pending_->device)) {
            Offer(*source, table);
            took_ = true;
            return true;
        }
        // Keys meant for the gamepad column (and the other way round) are not taken.
        return e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
    }
    if (escape) {
        // One step back at a time: a conflict is dropped while the screen stays open, and without
        // one Esc closes the screen.
        if (conflict_) {
            Cancel();
        } else {
            Close();
        }
        return true;
    }
    return false;
}

void SettingsScreen::Draw(std::vector<ControlMode>& table, const std::vector<ControlMode>& defaults,
                          float scale) {
    if (!open_) return;
    const ImGuiIO& io = ImGui::GetIO();
    // At scale 1 a display 1280 wide gives a window of 920, and one 800 wide gives 760. Being
    // centred, the window keeps at least 20 pixels free on each side.
    const ImVec2 size(std::min(io.DisplaySize.x - 40.0f, 920.0f * scale), io.DisplaySize.y - 40.0f);
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.96f);
    // Asked for once after Open; repeating it every frame would keep pulling the focus back to
    // this window.
    if (focus_) ImGui::SetNextWindowFocus();
    focus_ = false;
    ImGui::Begin("Settings (Esc to close)", nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoSavedSettings);
    // Close only changes state, so the rest of the window is still laid out this frame and Begin
    // gets its matching End.
    if (ImGui::Button("Close")) Close();
    if (ImGui::BeginTabBar("sections")) {
        if (ImGui::BeginTabItem("Sound")) {
            bool changed =
                Percent("Master volume", WindowSettings::volume(), 0, 100, &WindowSettings::set_volume);
            // With || in place of |=, this slider would be left out of a frame in which the first
            // one changed.
            changed |= Percent("Effects volume", WindowSettings::effectsVolume(), 0, 100,
                               &WindowSettings::set_effectsVolume);
            bool muted = WindowSettings::muted();
            if (ImGui::Checkbox("Mute", &muted)) {
                WindowSettings::set_muted(muted);
                changed = true;
            }
            // What the player hears, as a bar: the volumes multiply, and mute silences all.
            const float heard = WindowSettings::MasterVolume() * WindowSettings::EffectsVolume();
            // Adding 0.5 before the cut rounds to the nearest whole: 0.256 gives 26.1 and shows as
            // 26.
            const std::string level =
                muted ? "muted"
                      : std::to_string(static_cast<int>(heard * 100.0f + 0.5f)) + " % of full loudness";
            ImGui::ProgressBar(heard, ImVec2(-1.0f, 0.0f), level.c_str());
            if (changed && onSound) onSound();
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Display")) {
            bool full = WindowSettings::fullscreen();
            // The callback is not given the new value; the box is read afresh from WindowSettings
            // on the next frame.
            if (ImGui::Checkbox("Full screen", &full) && onFullscreen) onFullscreen();
            int quality = WindowSettings::quality();
            if (ImGui::Combo("Graphics quality", &quality, kQualities, 3))
                WindowSettings::set_quality(quality);
            ImGui::TextWrapped(
                "Low draws the 3-D view at half the window's pixels without shadows, medium at "
                "three quarters; the new quality is used from the next start.");
            bool fps = WindowSettings::showFrameRate();
            if (ImGui::Checkbox("Show the frame rate (also logged once a second)", &fps))
                WindowSettings::set_showFrameRate(fps);
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("View")) {
            Percent("Turn speed", WindowSettings::cameraSensitivity(), 25, 200,
                    &WindowSettings::set_cameraSensitivity);
            bool invert = WindowSettings::cameraInverted();
            if (ImGui::Checkbox("Invert the view's tilt", &invert))
                WindowSettings::set_cameraInverted(invert);
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem("Controls")) {
            Controls(table, defaults);
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    ImGui::End();
    took_ = false;
}

void SettingsScreen::Controls(std::vector<ControlMode>& table, const std::vector<ControlMode>& defaults) {
    if (pending_ && !conflict_) {
        ImGui::TextColored(kWarning, "Press the new %s for \"%s\" (Esc cancels)",
                           pending_->device == Device::Keyboard ? "key" : "gamepad control",
                           table[pending_->at.mode].actions[pending_->at.action].what.c_str());
    } else if (conflict_) {
        ImGui::PushStyleColor(ImGuiCol_Text, kWarning);
        ImGui::TextWrapped("%s", message_.c_str());
        ImGui::PopStyleColor();
        // Swapping before the rows are drawn lets them show the new bindings in this same frame.
        if (ImGui::Button("Swap")) Swap(table);
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) Cancel();
    } else {
        ImGui::TextWrapped("Choose an action's key or gamepad control, then press the new one.");
    }
    if (ImGui::Button("Restore the default controls")) {
        ControlBindings::RestoreDefaults(table, defaults);
        // A conflict still on show would describe bindings that have just been replaced.
        Cancel();
    }
    ImGui::Separator();
    // The list scrolls in a region of its own, so the prompt and buttons above stay in view.
    // EndChild is due whatever BeginChild returns.
    ImGui::BeginChild("controls");
    for (size_t m = 0; m < table.size(); ++m) {
        const ControlMode& mode = table[m];
        ImGui::TextColored(ImVec4(0.85f, 0.9f, 1.0f, 1.0f), "%s", mode.name.c_str());
        // ImGui returns false for a table that is out of view, and EndTable must then be skipped.
        if (!ImGui::BeginTable(mode.name.c_str(), 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV))
            continue;
        ImGui::TableSetupColumn("Action", ImGuiTableColumnFlags_WidthStretch, 1.6f);
        ImGui::TableSetupColumn("Keyboard", ImGuiTableColumnFlags_WidthStretch, 1.0f);
        ImGui::TableSetupColumn("Gamepad", ImGuiTableColumnFlags_WidthStretch, 1.0f);
        for (size_t i = 0; i < mode.actions.size(); ++i) {
            const ControlAction& a = mode.actions[i];
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            ImGui::TextWrapped("%s", a.what.c_str());
            int column = 1;
            for (Device device : {Device::Keyboard, Device::Gamepad}) {
                ImGui::TableSetColumnIndex(column++);
                // Place and device must both match, or both of the action's buttons would read
                // "press...".
                const bool waiting =
                    pending_ && pending_->at == ControlBindings::Where{m, i} && pending_->device == device;
                const std::string names =
                    ControlNames::List(device == Device::Keyboard ? a.keyboard : a.gamepad);
                // label may point into names, so names has to live until the button is drawn.
                const char* label = waiting ? "press..." : names.empty() ? "-" : names.c_str();
                // Buttons with the same binding text need their own ids.
                ImGui::PushID(static_cast<int>(m));
                ImGui::PushID(static_cast<int>(i));
                ImGui::PushID(device == Device::Keyboard ? "k" : "p");
                // took_ stops a press that was just bound from also activating the button and
                // starting another wait.
                if (ImGui::Button(label, ImVec2(-1.0f, 0.0f)) && !took_) Await({m, i}, device);
                ImGui::PopID();
                ImGui::PopID();
                ImGui::PopID();
            }
        }
        ImGui::EndTable();
        ImGui::Spacing();
    }
    ImGui::EndChild();
}

} // namespace gw
