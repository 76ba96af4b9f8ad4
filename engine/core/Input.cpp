/*
 * Keeps the current input in one static state that the setters write and the getters read, with
 * mouse buttons stored as keys named like "mouse 0". A setter compares the new value with the
 * stored one before overwriting it, and tells the recorder a script line only when something
 * changed. NewFrame must run before a frame's setters, since it clears the press and release flags
 * that SetKey raises. Nothing here locks, so all calls belong on one thread.
 */
#include "engine/core/Input.h"

#include <charconv>
#include <map>

namespace gw {
namespace {
struct KeyState {
    bool held = false;
    // Down and up mark changes, not states: a key pressed and released between two NewFrame calls
    // has both set while held is false.
    bool down = false;
    bool up = false;
};
struct State {
    // The transparent std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, float, std::less<>> axes;
    std::map<std::string, KeyState, std::less<>> keys;
    Vector3 mouse;
    std::vector<Touch> touches;
};
State& state() {
    static State s;
    return s;
}
struct Recording {
    Input::Recorder recorder;
    // A count rather than a flag, so Quiet objects can nest: with two alive it is 2, and recording
    // resumes only when both are gone.
    int quiet = 0;
};
Recording& recording() {
    static Recording r;
    return r;
}
bool Listening() {
    return recording().recorder && recording().quiet == 0;
}
const KeyState* Find(std::string_view name) {
    auto it = state().keys.find(name);
    return it == state().keys.end() ? nullptr : &it->second;
}
std::string MouseKey(int button) {
    return "mouse " + std::to_string(button);
}
} // namespace

float Input::GetAxisRaw(std::string_view name) {
    auto it = state().axes.find(name);
    return it == state().axes.end() ? 0.0f : it->second;
}
bool Input::GetKey(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view name) {
    const KeyState* k = Find(name);
    return k && k->up;
}
bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
Vector3 Input::mousePosition() {
    return state().mouse;
}
int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = state().touches;
    // An index out of range gives a default touch, with finger 0 and phase Began, which looks like
    // a real one; compare with touchCount first.
    return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
}

namespace {
// A name as one script word: quoted when it holds a space ("mouse 0") or a quote.
std::string Word(std::string_view name) {
    // An empty name also needs quotes, or the word would vanish from the line. Inside quotes, a
    // quote or backslash gets a backslash before it, so a"b becomes "a\"b".
    if (!name.empty() && name.find_first_of(" \t\"\\#") == std::string_view::npos) return std::string(name);
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}
void Append(std::string& line, float v) {
    line += ' ';
    line += Input::FloatText(v);
}
} // namespace

void Input::SetAxis(std::string_view name, float value) {
    auto it = state().axes.find(name);
    // An axis not seen before counts as 0, so setting it to 0 first stores it without recording a
    // line.
    if (Listening() && (it == state().axes.end() ? value != 0.0f : it->second != value)) {
        std::string line = "axis " + Word(name);
        Append(line, value);
        Record(line);
    }
    if (it == state().axes.end())
        state().axes.emplace(std::string(name), value);
    else
        it->second = value;
}

void Input::SetKey(std::string_view name, bool down) {
    auto it = state().keys.find(name);
    if (it == state().keys.end()) it = state().keys.emplace(std::string(name), KeyState{}).first;
    KeyState& k = it->second;
    if (Listening() && down != k.held) Record("key " + Word(name) + (down ? " down" : " up"));
    // Both flags depend on the old held value, so held is written last. A repeated press of a held
    // key raises no second down, and releasing a key that was not held raises no up.
    if (down && !k.held) k.down = true;
    if (!down && k.held) k.up = true;
    k.held = down;
}

void Input::SetMouseButton(int button, bool down) {
    SetKey(MouseKey(button), down);
}
void Input::SetMousePosition(Vector3 position) {
    const Vector3 was = state().mouse;
    if (Listening() && (was.x != position.x || was.y != position.y || was.z != position.z)) {
        std::string line = "mouse";
        Append(line, position.x);
        Append(line, position.y);
        // The third number appears only when it is not zero: (10, 20, 0) is told as "mouse 10 20".
        if (position.z != 0.0f) Append(line, position.z);
        Record(line);
    }
    state().mouse = position;
}

void Input::SetTouches(std::vector<Touch> touches) {
    if (Listening()) {
        const auto& was = state().touches;
        bool same = was.size() == touches.size();
        // Compared position by position, so the same touches in another order count as a change.
        for (size_t i = 0; same && i < touches.size(); ++i)
            same = was[i].fingerId == touches[i].fingerId && was[i].position == touches[i].position &&
                   was[i].deltaPosition == touches[i].deltaPosition && was[i].phase == touches[i].phase;
        if (!same) {
            // Six words follow for each touch: finger, position x and y, delta x and y, phase, as
            // in "touches 1 10 20 0 0 began". When the last touch goes, the bare word "touches"
            // records the empty list.
            std::string line = "touches";
            for (const Touch& t : touches) {
                line += ' ';
                line += std::to_string(t.fingerId);
                for (float v : {t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y})
                    Append(line, v);
                line += ' ';
                line += PhaseName(t.phase);
            }
            Record(line);
        }
    }
    state().touches = std::move(touches);
}

void Input::SetRecorder(Recorder recorder) {
    recording().recorder = std::move(recorder);
}
void Input::Record(const std::string& line) {
    // Checks for a listener itself, so callers may report without asking first.
    if (Listening()) recording().recorder(line);
}
Input::Quiet::Quiet() {
    ++recording().quiet;
}
Input::Quiet::~Quiet() {
    --recording().quiet;
}

std::string Input::FloatText(float value) {
    // Negative zero compares equal to zero, so it is written "0" and not "-0".
    if (value == 0.0f) return "0";
    char buffer[32];
    // Without a precision argument, to_chars picks the shortest text that parses back to the same
    // float, whatever the locale.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : "0";
}

std::string_view Input::PhaseName(Touch::Phase phase) {
    switch (phase) {
    case Touch::Phase::Began:
        return "began";
    case Touch::Phase::Moved:
        return "moved";
    case Touch::Phase::Stationary:
        return "stationary";
    case Touch::Phase::Ended:
        return "ended";
    case Touch::Phase::Canceled:
        return "canceled";
    }
    return "began";
}

void Input::NewFrame() {
    // Held is left alone, so a key stays pressed across frames until SetKey releases it.
    for (auto& [name, k] : state().keys)
        k.down = k.up = false;
}

void Input::Reset() {
    // The recorder and the quiet count live in recording() and survive a reset.
    state() = State{};
}

std::string_view Input::KeyName(KeyCode key) {
    switch (key) {
    case KeyCode::Space:
        return "Space";
    case KeyCode::P:
        return "P";
    case KeyCode::PageUp:
        return "PageUp";
    case KeyCode::PageDown:
        return "PageDown";
    case KeyCode::None:
        break;
    }
    return "None";
}

} // namespace gw
