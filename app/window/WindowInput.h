#pragma once
#include <SDL.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/ControlSource.h"

namespace gw {

// The window's raw input devices: the keyboard's state, every connected gamepad (plugged in or
// out while playing), the mouse's movement this frame and the fingers on a touch screen.
class WindowInput {
  public:
    static constexpr float kStickDeadZone = 0.2f;

    WindowInput();
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Gamepads coming and going, mouse movement and fingers (placed on a drawable area of
    // width x height pixels).
    void Handle(const SDL_Event& event, float width, float height);
    // How far a control is pushed (see InputMapper::Reader).
    float Read(const ControlSource& source) const;
    // The fingers as the engine's touches, then the frame's movement is forgotten.
    std::vector<Touch> Touches() const;
    void EndFrame();

  private:
    void Open(int deviceIndex);
    float PadAxis(int axis) const;

    std::vector<SDL_GameController*> pads_;
    // Keys and buttons that went down this frame: a tap shorter than a frame still counts.
    std::set<int> tappedKeys_;
    std::set<int> tappedButtons_;
    float mouseDx_ = 0.0f, mouseDy_ = 0.0f;
    std::map<SDL_FingerID, Touch> fingers_;
    int nextFingerId_ = 0;
};

} // namespace gw
