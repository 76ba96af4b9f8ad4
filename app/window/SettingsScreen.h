#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ControlBindings.h"
#include "engine/render/ControlMode.h"

namespace gw {

// The window's settings: sound (master and effects volume, mute), display (full screen, graphics
// quality, the frame-rate display), the view (turn speed, inverted tilt) and every control of
// the table, rebound by pressing the action and then the new key or pad control. A control that
// another action in force with it already uses is refused and shown; the player may then swap
// the two or cancel. Everything is a saved key and holds at once (the graphics quality at the
// next start).
class SettingsScreen {
  public:
    static constexpr const char* kOpened = "Settings: opened";

    void Open();
    void Close();
    bool open() const { return open_; }
    // Waiting for the player to press the new control of an action.
    bool capturing() const { return pending_.has_value() && !conflict_; }

    // Draws the screen over the game; `table` is the player's controls, changed in place.
    void Draw(std::vector<ControlMode>& table, const std::vector<ControlMode>& defaults, float scale);
    // Offers an event to the screen; true when the screen used it (a new control, Escape).
    bool Handle(const SDL_Event& event, std::vector<ControlMode>& table);
    // The control of `event` for `device`, if it is one (a key, a pad button, a stick pushed well
    // over); used while a new control is awaited.
    static std::optional<ControlSource> ControlOf(const SDL_Event& event, ControlBindings::Device device);
    // The action whose new control is awaited (its key or gamepad button was chosen).
    void Await(ControlBindings::Where at, ControlBindings::Device device);
    // Binds `source` to the awaited action; a conflict is kept for the player to resolve.
    void Offer(const ControlSource& source, std::vector<ControlMode>& table);
    // The conflict being shown, if any: "Q already does ..." for the player.
    const std::string& message() const { return message_; }
    // Resolves the conflict shown: swap the two actions' controls, or leave both as they were.
    void Swap(std::vector<ControlMode>& table);
    void Cancel();

    std::function<void()> onFullscreen; // the window goes to or from full screen
    std::function<void()> onSound;      // volumes changed: the mixer follows, a click is heard

  private:
    void Controls(std::vector<ControlMode>& table, const std::vector<ControlMode>& defaults);

    struct Pending {
        ControlBindings::Where at;
        ControlBindings::Device device;
    };
    struct Conflict {
        ControlBindings::Where other;
        ControlSource source;
    };
    bool open_ = false;
    bool focus_ = false; // the screen takes the keyboard on the frame it opens
    // A key was just taken as a new control: the same press (Return, Space) does not also press
    // the chosen action's button, which would wait for a key once more.
    bool took_ = false;
    std::optional<Pending> pending_;
    std::optional<Conflict> conflict_;
    std::string message_;
};

} // namespace gw
