/*
 * Rebinds table actions to other controls and carries the changes between runs as text in
 * PlayerPrefs. Load lays the saved lists over a copy of the defaults; Bind and Swap then edit that
 * table in place and save each list they change. Bind refuses a control that is already taken and
 * returns its holder, which the caller can hand to Swap. Encode and Decode must stay mirror
 * images, and loading, saving and restoring all get their preference key from KeyOf, so they meet
 * at the same entry.
 */
#include "engine/render/ControlBindings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace gw {
namespace {

constexpr char kSeparator = '|';

// "Drive forwards (brakes when rolling back)" -> "drive-forwards-brakes-when-rolling-back".
std::string Slug(std::string_view words) {
    std::string slug;
    for (char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!slug.empty() && slug.back() != '-') {
            // A run of other characters between words becomes one dash: in "forwards (brakes" the
            // space adds it and the bracket, finding a dash already there, adds nothing. A dash
            // left by a closing bracket is trimmed at the end.
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug;
}

std::string EncodeOne(const ControlSource& s) {
    switch (s.kind) {
    case ControlSource::Kind::Key:
        return std::string("key:") + SDL_GetScancodeName(static_cast<SDL_Scancode>(s.code));
    case ControlSource::Kind::PadButton:
        return std::string("pad:") +
               SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(s.code));
    case ControlSource::Kind::PadAxis:
        return std::string("stick:") +
               SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(s.code)) +
               (s.direction > 0.0f ? "+" : "-");
    case ControlSource::Kind::MouseMotion:
        return std::string("mouse:") + (s.code == 0 ? "x" : "y") + ":" + std::to_string(s.direction);
    }
    return "";
}

std::optional<ControlSource> DecodeOne(std::string_view token) {
    // Only the first colon splits, so "mouse:x:0.15" gives the kind "mouse" and the name "x:0.15",
    // whose own colon is checked further down.
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view kind = token.substr(0, colon);
    const std::string name(token.substr(colon + 1));
    if (kind == "key") {
        const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        if (code == SDL_SCANCODE_UNKNOWN) return std::nullopt;
        return ControlSource::Key(code);
    }
    if (kind == "pad") {
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
        return ControlSource::PadButton(b);
    }
    if (kind == "stick" && name.size() > 1 && (name.back() == '+' || name.back() == '-')) {
        // The sign is cut off before SDL sees the name: "lefty-" looks up "lefty" and yields
        // direction -1.
        const SDL_GameControllerAxis a =
            SDL_GameControllerGetAxisFromString(name.substr(0, name.size() - 1).c_str());
        if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
        return ControlSource::PadAxis(a, name.back() == '+' ? 1.0f : -1.0f);
    }
    if (kind == "mouse" && name.size() > 2 && (name[0] == 'x' || name[0] == 'y') && name[1] == ':') {
        float perPixel = 0.0f;
        const char* first = name.data() + 2;
        const auto [end, error] = std::from_chars(first, name.data() + name.size(), perPixel);
        // The number must use up the rest of the token, so "x:0.2px" is refused. Writing the range
        // test as a negated "less than" also refuses NaN, which fails any such comparison, along
        // with infinities and sizes of 100 or more.
        if (error != std::errc() || end != name.data() + name.size() || !(std::abs(perPixel) < 100.0f))
            return std::nullopt;
        return ControlSource::Mouse(name[0] == 'x' ? 0 : 1, perPixel);
    }
    return std::nullopt;
}

} // namespace

// The key is built from the displayed words, so rewording a mode or an action leaves its saved
// binding behind under the old key, and two actions of one mode need texts that still differ as
// slugs.
std::string ControlBindings::KeyOf(const ControlMode& mode, const ControlAction& action, Device device) {
    return "gw.input." + Slug(mode.name) + "." + Slug(action.what) +
           (device == Device::Keyboard ? ".key" : ".pad");
}

// Mouse movement counts as Keyboard, so binding it replaces the action's keys and leaves its pad
// controls alone.
ControlBindings::Device ControlBindings::DeviceOf(const ControlSource& s) {
    return s.kind == ControlSource::Kind::Key || s.kind == ControlSource::Kind::MouseMotion ? Device::Keyboard
                                                                                            : Device::Gamepad;
}

std::string ControlBindings::Encode(const std::vector<ControlSource>& sources) {
    std::string text;
    for (const ControlSource& s : sources) {
        if (!text.empty()) text += kSeparator;
        text += EncodeOne(s);
    }
    return text;
}

std::optional<std::vector<ControlSource>> ControlBindings::Decode(std::string_view text) {
    std::vector<ControlSource> sources;
    for (;;) {
        const auto bar = text.find(kSeparator);
        // With no bar left, substr takes the whole remainder. An empty token has no colon and
        // fails, so empty text or a trailing bar rejects the list, and one bad token discards the
        // good ones before it.
        const auto one = DecodeOne(text.substr(0, bar));
        if (!one) return std::nullopt;
        sources.push_back(*one);
        if (bar == std::string_view::npos) return sources;
        text = text.substr(bar + 1);
    }
}

std::vector<ControlSource>& ControlBindings::Sources(ControlAction& a, Device device) {
    return device == Device::Keyboard ? a.keyboard : a.gamepad;
}

std::vector<ControlMode> ControlBindings::Load(const std::vector<ControlMode>& defaults) {
    std::vector<ControlMode> table = defaults;
    for (ControlMode& mode : table)
        for (ControlAction& a : mode.actions)
            for (Device device : {Device::Keyboard, Device::Gamepad}) {
                const std::string key = KeyOf(mode, a, device);
                const std::string saved = PlayerPrefs::GetString(key);
                if (saved.empty()) continue;
                const auto sources = Decode(saved);
                // One device's controls only: a pad button saved as a keyboard binding is as
                // unreadable as a made-up key name.
                const bool fits =
                    sources && std::all_of(sources->begin(), sources->end(),
                                           [&](const ControlSource& s) { return DeviceOf(s) == device; });
                if (fits)
                    Sources(a, device) = *sources;
                else
                    Debug::Log("Controls: the saved binding " + key +
                               " is not understood; using the default");
            }
    return table;
}

void ControlBindings::Save(const ControlMode& mode, const ControlAction& a, Device device) {
    PlayerPrefs::SetString(KeyOf(mode, a, device),
                           Encode(device == Device::Keyboard ? a.keyboard : a.gamepad));
}

std::optional<ControlBindings::Where> ControlBindings::Bind(std::vector<ControlMode>& table, Where at,
                                                            const ControlSource& source,
                                                            const Together& together) {
    if (at.mode >= table.size() || at.action >= table[at.mode].actions.size()) return std::nullopt;
    // The search finishes before anything is written, so a refusal leaves the table and the
    // preferences untouched. The action's own slot is skipped, which lets a player bind a control
    // it already has and so drop the alternatives: W and Up, given W, becomes W alone.
    for (size_t m : together(at.mode)) {
        if (m >= table.size()) continue;
        for (size_t i = 0; i < table[m].actions.size(); ++i) {
            const Where other{m, i};
            if (other == at) continue;
            const ControlAction& b = table[m].actions[i];
            for (const auto* list : {&b.keyboard, &b.gamepad})
                for (const ControlSource& s : *list)
                    if (s.SameControl(source)) return other;
        }
    }
    const Device device = DeviceOf(source);
    ControlAction& a = table[at.mode].actions[at.action];
    Sources(a, device) = {source};
    Save(table[at.mode], a, device);
    return std::nullopt;
}

void ControlBindings::Swap(std::vector<ControlMode>& table, Where at, Where other,
                           const ControlSource& source) {
    const Device device = DeviceOf(source);
    ControlAction& a = table[at.mode].actions[at.action];
    ControlAction& b = table[other.mode].actions[other.action];
    std::vector<ControlSource>& theirs = Sources(b, device);
    std::erase_if(theirs, [&](const ControlSource& s) { return s.SameControl(source); });
    // The old controls are handed over before `a` is overwritten below. If `at` has W and Up, the
    // other action has S and Space, and `source` is S, the other ends with Space, W and Up, and
    // `at` with S alone. A control the other already has is not added twice.
    for (const ControlSource& s : Sources(a, device))
        if (std::none_of(theirs.begin(), theirs.end(),
                         [&](const ControlSource& t) { return s.SameControl(t); }))
            theirs.push_back(s);
    Sources(a, device) = {source};
    Save(table[at.mode], a, device);
    Save(table[other.mode], b, device);
}

void ControlBindings::RestoreDefaults(std::vector<ControlMode>& table,
                                      const std::vector<ControlMode>& defaults) {
    for (const ControlMode& mode : defaults)
        for (const ControlAction& a : mode.actions)
            for (Device device : {Device::Keyboard, Device::Gamepad}) {
                const std::string key = KeyOf(mode, a, device);
                // Blanking is enough because Load skips empty values, and the HasKey test avoids
                // writing entries for actions that have none.
                if (PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, "");
            }
    table = defaults;
}

} // namespace gw
