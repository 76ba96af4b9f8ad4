/*
 * Hands the caller's completion callback on to the shared AdNetwork instance, keeping nothing
 * itself.
 */
#include "kits/adsdk/MobileAds.h"

#include "kits/adsdk/AdNetwork.h"

namespace gw {

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdNetwork::Instance().Initialize(std::move(onComplete));
}

} // namespace gw
