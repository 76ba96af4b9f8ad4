/*
 * Uses the object's enable and disable events to alternate between showing an interstitial and
 * loading the next. The manager is looked up once in Awake, and both steps are skipped when it is
 * absent or the device is offline.
 */
#include "game/ads/Show_Admob_InterstitialAd.h"

#include "engine/core/Application.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(Show_Admob_InterstitialAd) {
    t.field("mediation", &Show_Admob_InterstitialAd::mediation);
}

void Show_Admob_InterstitialAd::Awake() {
    mediation = World::Current().FindObjectOfType<MediationHandler>();
}

void Show_Admob_InterstitialAd::OnEnable() {
    if (mediation && Application::internetReachability() != NetworkReachability::NotReachable)
        mediation->ShowInterstitial();
}

void Show_Admob_InterstitialAd::OnDisable() {
    if (mediation && Application::internetReachability() != NetworkReachability::NotReachable)
        mediation->LoadInterstitial();
}

} // namespace gw
