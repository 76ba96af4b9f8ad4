#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace gw {

// Key codes the game names by number (the forklift's lift keys).
enum class KeyCode { None = 0, Space = 32, P = 112, PageUp = 280, PageDown = 281 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Began;
};

// Raw named axes, keys and buttons, the primary pointer and touches. The window runner and the
// script player write them; game code reads them. "Down" and "Up" last one frame.
class Input {
  public:
    static float GetAxis(std::string_view name) { return GetAxisRaw(name); }
    static float GetAxisRaw(std::string_view name);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetKey(KeyCode key) { return GetKey(KeyName(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(KeyName(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUp(KeyName(key)); }
    static bool GetButton(std::string_view name) { return GetKey(name); }
    static bool GetButtonDown(std::string_view name) { return GetKeyDown(name); }
    static bool GetButtonUp(std::string_view name) { return GetKeyUp(name); }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);

    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);

    static void SetAxis(std::string_view name, float value);
    static void SetKey(std::string_view name, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector3 position);
    static void SetTouches(std::vector<Touch> touches);
    // Starts a new frame: what went down or up last frame is no longer "down" or "up".
    static void NewFrame();
    static void Reset();

    static std::string_view KeyName(KeyCode key);

    // Replays. While a recorder listens (a recorded run's input step), every change made from
    // outside the game is told to it as a script line: the Set calls above as "axis", "key",
    // "mouse" and "touches" lines, and the window's presses as the lines its interface reports
    // with Record. What game code does meanwhile (an on-screen stick writing an axis while it is
    // dragged) follows from the line already told, so it is not told again: see Quiet.
    using Recorder = std::function<void(const std::string& line)>;
    static void SetRecorder(Recorder recorder);
    static void Record(const std::string& line);
    // Silences the recorder for its lifetime.
    class Quiet {
      public:
        Quiet();
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    };
    // Shortest text that reads back as the same float ("0.1", "-1").
    static std::string FloatText(float value);
    static std::string_view PhaseName(Touch::Phase phase);
};

} // namespace gw
