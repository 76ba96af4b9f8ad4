/*
 * Registers the shared advertising values by name; they are static members, so there is one copy
 * for the whole process.
 */
#include "game/shell/Constantss.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_STATIC_HOLDER(Constantss) {
    h.field("adsRemoteConfigStatus", &Constantss::adsRemoteConfigStatus)
        .field("isAdPlaying", &Constantss::isAdPlaying)
        .field("isGamePaused", &Constantss::isGamePaused)
        .field("showInterstitial", &Constantss::showInterstitial);
}

} // namespace gw
