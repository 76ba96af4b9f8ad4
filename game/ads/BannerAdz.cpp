/*
 * Awake looks up the world's MediationHandler, replacing any bound one; enabling then requests the
 * top banner unless offline, and disabling hides it. Without a handler, both do nothing.
 */
#include "game/ads/BannerAdz.h"

#include "engine/core/Application.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(BannerAdz) {
    t.field("mediation", &BannerAdz::mediation);
}

void BannerAdz::Awake() {
    mediation = World::Current().FindObjectOfType<MediationHandler>();
}

void BannerAdz::OnEnable() {
    if (mediation && Application::internetReachability() != NetworkReachability::NotReachable)
        mediation->ShowSmallBanner(AdPosition::Top);
}

void BannerAdz::OnDisable() {
    if (mediation) mediation->hideSmallBanner();
}

} // namespace gw
