/*
 * Resolves the controls of all modes in force into named axes, keys and commands, and passes the
 * changes to Input. Apply first gathers the frame's totals, then writes them, so Input gets one
 * final value per name however many actions feed it. The remembered maps hold what this mapper
 * last wrote, not what Input holds now; comparing against them leaves values written by others
 * alone until a control here changes.
 */
#include "engine/render/InputMapper.h"

#include <algorithm>

#include "engine/core/Input.h"

namespace gw {
namespace {
// Whether a later mode than `index` uses the control.
bool Claimed(const std::vector<const ControlMode*>& modes, size_t index, const ControlSource& s) {
    // The search starts after `index`, so a mode never takes a control from itself, and null modes
    // are skipped.
    for (size_t m = index + 1; m < modes.size(); ++m)
        if (modes[m])
            for (const ControlAction& a : modes[m]->actions)
                for (const auto* list : {&a.keyboard, &a.gamepad})
                    for (const ControlSource& other : *list)
                        if (s.SameControl(other)) return true;
    return false;
}

// Picks the unclaimed control pushed furthest in either direction and keeps its sign: readings of
// 0.5 and -0.8 give -0.8. On a tie the first listed wins, keyboard before gamepad; with no control
// left the result is 0.
float Strength(const std::vector<const ControlMode*>& modes, size_t index, const ControlAction& a,
               const InputMapper::Reader& read) {
    float strongest = 0.0f;
    for (const auto* list : {&a.keyboard, &a.gamepad})
        for (const ControlSource& s : *list) {
            if (Claimed(modes, index, s)) continue;
            const float v = read(s);
            if (std::abs(v) > std::abs(strongest)) strongest = v;
        }
    return strongest;
}
} // namespace

std::vector<std::string> InputMapper::Apply(const std::vector<const ControlMode*>& modes,
                                            const Reader& read) {
    std::map<std::string, float> axes;
    std::map<std::string, bool> keys;
    std::map<std::string, bool> commands;
    windowAxes_.clear();
    for (size_t m = 0; m < modes.size(); ++m) {
        const ControlMode* mode = modes[m];
        if (!mode) continue;
        for (const ControlAction& a : mode->actions) {
            const float s = Strength(modes, m, a, read);
            for (const std::string& name : a.target.names) {
                switch (a.target.kind) {
                case ControlTarget::Kind::Axis:
                    // Opposite actions cancel: values 1 and -1, both fully pushed, sum to 0.
                    axes[name] += a.target.value * s;
                    break;
                case ControlTarget::Kind::Key:
                    // Half a push counts as down, and a negative reading never does.
                    keys[name] = keys[name] || s >= 0.5f;
                    break;
                case ControlTarget::Kind::Command:
                    commands[name] = commands[name] || s >= 0.5f;
                    break;
                case ControlTarget::Kind::WindowAxis:
                    windowAxes_[name] += a.target.value * s;
                    break;
                }
            }
        }
    }
    // Names no mode in force speaks of any more are let go.
    for (auto& [name, value] : axes_)
        if (!axes.count(name)) axes[name] = 0.0f;
    // A name set to false here goes through WriteKey below, which sends the release if the key was
    // down.
    for (auto& [name, down] : keys_)
        if (!keys.count(name)) keys[name] = false;
    for (const auto& [name, value] : axes)
        WriteAxis(name, std::clamp(value, -1.0f, 1.0f));
    for (const auto& [name, down] : keys)
        WriteKey(name, down);

    std::vector<std::string> pressed;
    for (const auto& [name, down] : commands) {
        // A command fires on the frame it goes down; while held, it is found in commands_ and not
        // reported again.
        if (down && !commands_[name]) pressed.push_back(name);
    }
    commands_ = std::move(commands);
    // This comes after commands_ is stored, so a control held through the muted frame counts as
    // already down in the next one.
    if (muted_) pressed.clear();
    muted_ = false;
    return pressed;
}

// ReleaseAll empties commands_, so without the flag a control still held would look newly pressed.
void InputMapper::Mute() {
    ReleaseAll();
    muted_ = true;
}

void InputMapper::WriteAxis(const std::string& name, float value) {
    auto it = axes_.find(name);
    const float last = it == axes_.end() ? 0.0f : it->second;
    if (value == last) return;
    Input::SetAxis(name, value);
    axes_[name] = value;
}

void InputMapper::WriteKey(const std::string& name, bool down) {
    auto it = keys_.find(name);
    const bool last = it != keys_.end() && it->second;
    if (down == last) return;
    Input::SetKey(name, down);
    keys_[name] = down;
}

float InputMapper::WindowAxis(const std::string& name) const {
    const auto it = windowAxes_.find(name);
    return it == windowAxes_.end() ? 0.0f : it->second;
}

void InputMapper::ReleaseAll() {
    for (auto& [name, value] : axes_)
        if (value != 0.0f) {
            Input::SetAxis(name, 0.0f);
            value = 0.0f;
        }
    for (auto& [name, down] : keys_)
        if (down) {
            Input::SetKey(name, false);
            down = false;
        }
    commands_.clear();
    windowAxes_.clear();
}

} // namespace gw
