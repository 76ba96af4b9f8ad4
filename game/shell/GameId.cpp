/*
 * Logs the id held in its field and saves it, replacing the one stored before.
 */
#include "game/shell/GameId.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/SavedKeys.h"

namespace gw {

GW_COMPONENT(GameId) {
    t.field("gameid", &GameId::gameid);
}

void GameId::Awake() {
    Debug::Log(gameid);
    SavedKeys::GameId.Set(gameid);
}

} // namespace gw
