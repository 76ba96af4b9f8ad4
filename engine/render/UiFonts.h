#pragma once
#include <vector>

struct ImFont;

namespace gw {

// The interface's typeface at a few sizes, so any text size is drawn from a size close above
// it: DejaVu Sans Bold from the system's fonts, or ImGui's own small font when it is missing.
// Load before the renderer builds the font atlas.
class UiFonts {
  public:
    void Load();
    // The font to draw `pixelSize` text with.
    ImFont* For(float pixelSize) const;

  private:
    struct Sized {
        float size;
        ImFont* font;
    };
    std::vector<Sized> fonts_;
};

} // namespace gw
