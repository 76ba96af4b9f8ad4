/*
 * Hands each ad message unchanged to the engine's debug log.
 */
#include "game/ads/Logging.h"

#include "engine/core/Debug.h"

namespace gw {

void Logging::Log(std::string_view message) {
    Debug::Log(message);
}

} // namespace gw
