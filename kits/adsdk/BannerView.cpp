/*
 * Builds banners, registers the ones made through Create with the shared AdNetwork, and turns a
 * network click into an opening event followed by a paid event.
 */
#include "kits/adsdk/BannerView.h"

#include "kits/adsdk/AdNetwork.h"

namespace gw {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    auto view = std::make_shared<BannerView>(std::move(adUnitId), size, position);
    // Listing needs the finished shared_ptr, so a banner built directly isn't listed here.
    AdNetwork::Instance().ListBanner(view);
    return view;
}

void BannerView::LoadAd(const AdRequest& request) {
    RequestLoad(request);
}

void BannerView::NetClicked() {
    OnAdOpening.Raise(this, {});
    OnPaidEvent.Raise(this, AdValueEventArgs{1000, "USD"});
}

} // namespace gw
