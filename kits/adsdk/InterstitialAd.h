#pragma once
#include <memory>
#include <string>

#include "kits/adsdk/FullScreenAd.h"

namespace gw {

// A full-screen ad between two screens of the game.
class InterstitialAd : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd(std::move(adUnitId)) {}
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId) {
        return std::make_shared<InterstitialAd>(std::move(adUnitId));
    }
};

} // namespace gw
