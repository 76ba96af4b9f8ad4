/*
 * On each awake, compares the mission index with the static one kept from the previous load, so
 * loading missions 3, 3, 5 gives attempts 1, 2, 1.
 */
#include "game/level/AttemptCounter.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

GW_COMPONENT(AttemptCounter) {
    t.field("label", &AttemptCounter::label);
}

void AttemptCounter::Awake() {
    if (GlobalScripts::CurrLevelIndex == mission) {
        ++attempts;
    } else {
        mission = GlobalScripts::CurrLevelIndex;
        attempts = 1;
    }
    if (label) label->text = std::string(kWord) + " " + std::to_string(attempts);
}

void AttemptCounter::Reset() {
    mission = -1;
    attempts = 0;
}

} // namespace gw
