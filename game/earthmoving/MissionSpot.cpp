/*
 * Moves the object once, in Awake, to the first filled spot listed for the current level; the
 * shorter list bounds the search, and an empty spot is passed over.
 */
#include "game/earthmoving/MissionSpot.h"

#include "engine/core/TypeRegistry.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

void MissionSpot::Awake() {
    for (size_t i = 0; i < missions.size() && i < spots.size(); ++i) {
        if (missions[i] != GlobalScripts::CurrLevelIndex || !spots[i]) continue;
        transform()->SetPositionAndRotation(spots[i]->position(), spots[i]->rotation());
        return;
    }
}

GW_COMPONENT(MissionSpot) {
    t.field("missions", &MissionSpot::missions).field("spots", &MissionSpot::spots);
}

} // namespace gw
