/*
 * Registers the ad operations and load statuses with the engine's type registry under text names.
 * The operations are bound as base-class member pointers, and a call through a pointer to a
 * virtual method runs the override of the object's real type, so this one list serves a concrete
 * manager. The statuses are registered apart from the operations because they belong to the class
 * and not to an object.
 */
#include "game/ads/MediationHandler.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

// Buttons in scenes bind these; the virtual ones reach the concrete manager.
GW_COMPONENT(MediationHandler) {
    // The quoted name is the key a binding uses, so a method may be renamed in C++ as long as its
    // text stays the same. The readiness queries and the two rewarded shows, which take a C++
    // callback, are not in this list.
    t.op("LoadSmallBanner", &MediationHandler::LoadSmallBanner)
        .op("LoadMediumBanner", &MediationHandler::LoadMediumBanner)
        .op("LoadSmallAdaptiveBanner", &MediationHandler::LoadSmallAdaptiveBanner)
        .op("LoadInterstitial", &MediationHandler::LoadInterstitial)
        .op("LoadVideo", &MediationHandler::LoadVideo)
        .op("LoadRewardedVideo", &MediationHandler::LoadRewardedVideo)
        .op("LoadRewardedInterstitial", &MediationHandler::LoadRewardedInterstitial)
        .op("ShowInterstitial", &MediationHandler::ShowInterstitial)
        .op("ShowVideo", &MediationHandler::ShowVideo)
        .op("ShowSmallBanner", &MediationHandler::ShowSmallBanner)
        .op("ShowSmallAdaptiveBanner", &MediationHandler::ShowSmallAdaptiveBanner)
        .op("ShowSmallSmartBanner", &MediationHandler::ShowSmallSmartBanner)
        .op("ShowMediumBanner", &MediationHandler::ShowMediumBanner)
        .op("HideSmallBannerEvent", &MediationHandler::HideSmallBannerEvent)
        .op("HideSmallAdaptiveBannerEvent", &MediationHandler::HideSmallAdaptiveBannerEvent)
        .op("HideSmallSmartBannerEvent", &MediationHandler::HideSmallSmartBannerEvent)
        .op("HideMediumBannerEvent", &MediationHandler::HideMediumBannerEvent)
        .op("ShowSbanner", &MediationHandler::ShowSbanner)
        .op("ShowMbanner", &MediationHandler::ShowMbanner)
        .op("hideSmallBanner", &MediationHandler::hideSmallBanner)
        .op("HideSmallAdaptiveBanner", &MediationHandler::HideSmallAdaptiveBanner)
        .op("hideMediumBanner", &MediationHandler::hideMediumBanner);
}

// These values exist once per process, so a status set during one scene is still there in the
// next.
GW_STATIC_HOLDER(MediationHandler) {
    h.field("iAdStatus", &MediationHandler::iAdStatus)
        .field("smallBannerStatus", &MediationHandler::smallBannerStatus)
        .field("smallAdaptiveBannerStatus", &MediationHandler::smallAdaptiveBannerStatus)
        .field("smallSmartBannerStatus", &MediationHandler::smallSmartBannerStatus)
        .field("mediumBannerStatus", &MediationHandler::mediumBannerStatus)
        .field("vAdStatus", &MediationHandler::vAdStatus)
        .field("rAdStatus", &MediationHandler::rAdStatus)
        .field("riAdStatus", &MediationHandler::riAdStatus)
        .field("adsStatus", &MediationHandler::adsStatus);
}

} // namespace gw
