#pragma once

struct ImDrawList;

namespace gw {

class UiLayout;
class UiTextPainter;
class World;
struct RenderView;

// Texts that ride on 3-D objects (a truck's "The truck is full"): drawn over the picture where
// their object is, their size shrinking with distance as if they hung in the world.
class WorldLabels {
  public:
    // Metres at which a label shows at its own font size, and beyond which it is not drawn.
    static constexpr float kNaturalDistance = 12.0f;
    static constexpr float kFarthest = 90.0f;
    static constexpr float kMargin = 6.0f; // window pixels a label keeps from the edges

    static void Draw(ImDrawList& list, const World& world, const RenderView& view, const UiLayout& layout,
                     const UiTextPainter& text);
};

} // namespace gw
