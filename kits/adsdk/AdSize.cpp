/*
 * Works out banner sizes from a shared screen size; heights are fixed when a size is made, while a
 * full width is looked up at each reading.
 */
#include "kits/adsdk/AdSize.h"

#include <algorithm>
#include <atomic>

namespace gw {
namespace {
// Headless runs pretend to be a landscape phone-sized screen.
std::atomic<int> g_screenWidth{1280};
std::atomic<int> g_screenHeight{720};
} // namespace

void AdSize::SetScreen(int width, int height) {
    // At least 1, so a minimised window cannot give a zero or negative size.
    g_screenWidth = std::max(1, width);
    g_screenHeight = std::max(1, height);
}
int AdSize::screenWidth() {
    return g_screenWidth;
}
int AdSize::screenHeight() {
    return g_screenHeight;
}

AdSize AdSize::SmartBanner() {
    const int h = screenHeight();
    return {FullWidth, h <= 400 ? 32 : (h <= 720 ? 50 : 90), Type::SmartBanner};
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // The shorter side ignores rotation: 1280x720 gives 720 / 8 = 90, and a short side of 320
    // gives 40, raised to 50.
    const int shortSide = std::min(screenWidth(), screenHeight());
    return {width, std::clamp(shortSide / 8, 50, 90), Type::AnchoredAdaptive};
}

int AdSize::ResolvedWidth() const {
    return width_ == FullWidth ? screenWidth() : width_;
}

std::string AdSize::ToString() const {
    return std::to_string(ResolvedWidth()) + "x" + std::to_string(height_);
}

} // namespace gw
