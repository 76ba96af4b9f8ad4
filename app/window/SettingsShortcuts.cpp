/*
 * Picks out of the player's table the actions that run a few window commands and, while the
 * settings are open and no new control is awaited, feeds them to a mapper of their own.
 */
#include "app/window/SettingsShortcuts.h"

#include <algorithm>

#include "app/window/ControlsTable.h"

namespace gw {

const std::vector<std::string>& SettingsShortcuts::Commands() {
    static const std::vector<std::string> commands = {ControlsTable::kScreenshot, ControlsTable::kOverlay,
                                                      ControlsTable::kFullscreen};
    return commands;
}

ControlMode SettingsShortcuts::Of(const std::vector<ControlMode>& table) {
    ControlMode mode{"Over the settings", {}};
    const ControlMode& everywhere = table[ControlsTable::Everywhere];
    for (const ControlAction& a : everywhere.actions) {
        if (a.target.kind != ControlTarget::Kind::Command) continue;
        const auto& names = a.target.names;
        // One listed name is enough: the action is then copied whole, with its controls and any
        // other commands it names.
        if (std::any_of(names.begin(), names.end(), [](const std::string& n) {
                return std::find(Commands().begin(), Commands().end(), n) != Commands().end();
            }))
            mode.actions.push_back(a);
    }
    return mode;
}

std::vector<std::string> SettingsShortcuts::Apply(const std::vector<ControlMode>& table, bool open,
                                                  bool capturing, const InputMapper::Reader& read) {
    // Closed, or waiting for a new control: the keys held now are noted and run nothing later.
    if (!open || capturing) {
        mapper_.Mute();
        return {};
    }
    // Built afresh from the table on each call, so a control just rebound counts from the next
    // Apply.
    const ControlMode mode = Of(table);
    return mapper_.Apply({&mode}, read);
}

} // namespace gw
