#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ControlMode.h"

namespace gw {

// The player's own controls: the table's actions rebound for the keyboard or the gamepad, kept
// in saved keys "gw.input.<mode>.<action>.key" / ".pad" (names made from the table's own words)
// whose value lists the controls ("key:W|key:Up", "pad:a", "stick:lefty-"). An empty value means
// the table's default; a value that cannot be read keeps the default, with one log line.
class ControlBindings {
  public:
    enum class Device { Keyboard, Gamepad };
    struct Where {
        size_t mode = 0, action = 0;
        bool operator==(const Where&) const = default;
    };
    // For each mode, the modes that are in force together with it (itself included): a control
    // may do only one thing across them.
    using Together = std::function<std::vector<size_t>(size_t mode)>;

    static std::string KeyOf(const ControlMode& mode, const ControlAction& action, Device device);
    static Device DeviceOf(const ControlSource& source);
    static std::string Encode(const std::vector<ControlSource>& sources);
    static std::optional<std::vector<ControlSource>> Decode(std::string_view text);

    // The table with the saved bindings in place of its defaults.
    static std::vector<ControlMode> Load(const std::vector<ControlMode>& defaults);
    // Makes `source` the only control of its device for the action at `at`, and saves it. When
    // another action in force together with it already uses the control, nothing changes and
    // that action is returned.
    static std::optional<Where> Bind(std::vector<ControlMode>& table, Where at, const ControlSource& source,
                                     const Together& together);
    // Resolves a refused binding the other way round: `at` takes `source` and the action that
    // had it takes `at`'s old controls of that device. Both are saved.
    static void Swap(std::vector<ControlMode>& table, Where at, Where other, const ControlSource& source);
    // Forgets every saved binding: the table is the defaults again.
    static void RestoreDefaults(std::vector<ControlMode>& table, const std::vector<ControlMode>& defaults);

  private:
    static std::vector<ControlSource>& Sources(ControlAction& action, Device device);
    static void Save(const ControlMode& mode, const ControlAction& action, Device device);
};

} // namespace gw
