/*
 * Turns a hidden button back on while GlobalScripts::OnVKT is set and the current mission is in
 * the list.
 */
#include "game/level/ModeButtonReveal.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

GW_COMPONENT(ModeButtonReveal) {
    t.field("missions", &ModeButtonReveal::missions).field("button", &ModeButtonReveal::button);
}

void ModeButtonReveal::LateUpdate() {
    // The cheap tests come first, so an active button costs no search.
    if (!button || !GlobalScripts::OnVKT || button->activeSelf()) return;
    if (std::find(missions.begin(), missions.end(), GlobalScripts::CurrLevelIndex) != missions.end())
        button->SetActive(true);
}

} // namespace gw
