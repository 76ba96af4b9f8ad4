#pragma once
#include <string>
#include <vector>

#include "engine/render/UiRect.h"

struct ImDrawList;

namespace gw {

class UiTextPainter;

// The ads the simulated network has on screen, drawn over the game: banners in their places and
// sizes, and a full-screen ad (or a banner's opened page) with its buttons. Presses on them go
// to the network as the script's "ad" actions would.
class AdScreen {
  public:
    // Lays the ads out for a window of this size (interface scale `scale`) and draws them.
    void Draw(ImDrawList& list, const UiTextPainter& text, float width, float height, float scale);
    // How much of the window's top and bottom the banners on screen take (window pixels), so the
    // interface can keep clear of them.
    static void Strips(float width, float height, float scale, float& top, float& bottom);
    // True when the press landed on an ad (or a full-screen ad covers everything).
    bool Press(float x, float y);
    bool fullScreen() const { return !fullScreenUnit_.empty(); }

  private:
    struct Spot {
        UiRect rect;
        std::vector<std::string> action;
    };
    std::vector<Spot> spots_;
    std::string fullScreenUnit_;
};

} // namespace gw
