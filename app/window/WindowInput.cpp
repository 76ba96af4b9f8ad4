/*
 * Folds SDL events into per-frame input state that is then polled. Handle records taps, mouse
 * travel and finger changes as events arrive; Read and Touches answer from that record, and Read
 * also asks SDL which keys, pad buttons and sticks are held right now. EndFrame has to follow the
 * frame's reads, since it drops the taps, the mouse travel and the lifted fingers.
 */
#include "app/window/WindowInput.h"

#include <algorithm>
#include <cmath>

namespace gw {

WindowInput::WindowInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

WindowInput::~WindowInput() {
    for (SDL_GameController* pad : pads_)
        SDL_GameControllerClose(pad);
    // The constructor returns early when the subsystem fails to start, hence the check; the pads
    // are closed first, while it is still running.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowInput::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

void WindowInput::Handle(const SDL_Event& e, float width, float height) {
    switch (e.type) {
    case SDL_KEYDOWN:
        if (!e.key.repeat) tappedKeys_.insert(e.key.keysym.scancode);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        tappedButtons_.insert(e.cbutton.button);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        Open(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Here which is a joystick instance id, whereas the added event carries a device index, so
        // each open pad is asked for its id.
        std::erase_if(pads_, [&](SDL_GameController* pad) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
            SDL_GameControllerClose(pad);
            return true;
        });
        break;
    case SDL_MOUSEMOTION:
        // Motion that SDL synthesises from a touch is skipped, as the finger events already record
        // it.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouseDx_ += static_cast<float>(e.motion.xrel);
        mouseDy_ += static_cast<float>(e.motion.yrel);
        break;
    case SDL_FINGERDOWN: {
        Touch t;
        t.fingerId = nextFingerId_++;
        // SDL places fingers from 0 to 1 measured from the top; flipping y puts the origin at the
        // bottom, so 0.25 on a height of 720 becomes 540.
        t.position = {e.tfinger.x * width, (1.0f - e.tfinger.y) * height};
        t.phase = Touch::Phase::Began;
        fingers_[e.tfinger.fingerId] = t;
        break;
    }
    case SDL_FINGERMOTION:
        if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
            const Vector2 now{e.tfinger.x * width, (1.0f - e.tfinger.y) * height};
            it->second.deltaPosition += now - it->second.position;
            it->second.position = now;
            // A finger that lands and moves within one frame stays Began, so its start is not
            // lost.
            if (it->second.phase != Touch::Phase::Began) it->second.phase = Touch::Phase::Moved;
        }
        break;
    case SDL_FINGERUP:
        // The lifted finger stays in the map until EndFrame, so Touches can still report its end.
        if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end())
            it->second.phase = Touch::Phase::Ended;
        break;
    default:
        break;
    }
}

float WindowInput::PadAxis(int axis) const {
    float strongest = 0.0f;
    for (SDL_GameController* pad : pads_) {
        const float v =
            static_cast<float>(SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(axis))) /
            32767.0f;
        if (std::fabs(v) > std::fabs(strongest)) strongest = v;
    }
    return strongest;
}

float WindowInput::Read(const ControlSource& s) const {
    switch (s.kind) {
    case ControlSource::Kind::Key: {
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        const bool held = s.code >= 0 && s.code < count && keys[s.code];
        return held || tappedKeys_.count(s.code) ? 1.0f : 0.0f;
    }
    case ControlSource::Kind::PadButton:
        if (tappedButtons_.count(s.code)) return 1.0f;
        for (SDL_GameController* pad : pads_)
            if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(s.code))) return 1.0f;
        return 0.0f;
    case ControlSource::Kind::PadAxis: {
        // One half of the stick; the dead zone keeps a resting stick from creeping.
        const float v = std::max(PadAxis(s.code) * s.direction, 0.0f);
        // Rescales the travel past the dead zone so the output grows from zero without a jump: 0.6
        // gives (0.6 - 0.2) / 0.8 = 0.5. The cap matters because a raw -32768 divides to slightly
        // beyond -1.
        return v < kStickDeadZone ? 0.0f : std::min((v - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
    }
    case ControlSource::Kind::MouseMotion:
        return (s.code == 0 ? mouseDx_ : mouseDy_) * s.direction;
    }
    return 0.0f;
}

std::vector<Touch> WindowInput::Touches() const {
    std::vector<Touch> touches;
    for (const auto& [id, t] : fingers_)
        touches.push_back(t);
    return touches;
}

void WindowInput::EndFrame() {
    mouseDx_ = mouseDy_ = 0.0f;
    tappedKeys_.clear();
    tappedButtons_.clear();
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.phase == Touch::Phase::Ended) {
            it = fingers_.erase(it);
            continue;
        }
        it->second.phase = Touch::Phase::Stationary;
        it->second.deltaPosition = Vector2::zero();
        ++it;
    }
}

} // namespace gw
