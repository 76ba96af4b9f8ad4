#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/UiRect.h"

struct ImDrawList;

namespace gw {

class UiFonts;

// Lays interface texts out in lines (their own breaks, then word wrapping at a width) and draws
// them centred in a box, each run in its own size and colour.
class UiTextPainter {
  public:
    explicit UiTextPainter(const UiFonts& fonts) : fonts_(fonts) {}

    // Width and height in pixels of `text` at `size` pixels, wrapped at `wrapWidth` pixels.
    Vector2 Measure(const std::string& text, float size, float wrapWidth) const;
    void Draw(ImDrawList& list, const UiRect& box, const std::string& text, float size, Color color,
              float wrapWidth) const;

  private:
    struct Piece {
        std::string text;
        float size;
        Color color;
        float width;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;
    };
    std::vector<Line> Lay(const std::string& text, float size, Color color, float wrapWidth) const;

    const UiFonts& fonts_;
};

} // namespace gw
