#pragma once
#include <string>

namespace gw {

// A banner's size in density-independent pixels. Full-width sizes are resolved against the
// device screen when the view is placed.
class AdSize {
  public:
    enum class Type { Standard, SmartBanner, AnchoredAdaptive };
    static constexpr int FullWidth = -1;

    AdSize(int width, int height, Type type = Type::Standard) : width_(width), height_(height), type_(type) {}

    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    // Full width; the height follows the screen's height.
    static AdSize SmartBanner();
    // Anchored adaptive size for the current orientation at `width` (FullWidth for the whole screen).
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

    int width() const { return width_; }
    int height() const { return height_; }
    Type type() const { return type_; }
    // Width with FullWidth resolved against the screen.
    int ResolvedWidth() const;
    std::string ToString() const;

    // The device screen the sizes are resolved against (the window runner sets its own).
    static void SetScreen(int width, int height);
    static int screenWidth();
    static int screenHeight();

  private:
    int width_;
    int height_;
    Type type_;
};

} // namespace gw
