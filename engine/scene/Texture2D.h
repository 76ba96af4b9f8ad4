#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace gw {

// A picture with pixels the game can write, shared by name: every surface that uses the texture
// sees what is painted on it. Apply marks the pixels as changed for whoever draws them: the
// revision counts the changes, and the block written since the Apply before is kept, so a
// drawer one revision behind need only copy that block again.
class Texture2D {
  public:
    // A block of texels; empty when it has no width or height.
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
        bool operator==(const Rect& o) const {
            return x == o.x && y == o.y && width == o.width && height == o.height;
        }
    };

    Texture2D(std::string name, int width, int height, Color fill = Color::white());

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Color GetPixel(int x, int y) const;
    // Writes a block of `blockWidth` x `blockHeight` colours (row by row, from the bottom) with its
    // lower-left corner at (x, y). The part that would fall outside the texture is left out.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    void Apply();
    std::uint64_t revision() const { return revision_; }
    // The texels written between the last two Applies (all that revision changed).
    Rect lastChange() const { return lastChange_; }
    // The texels of `block` (clipped to the texture) as bytes: red, green, blue, alpha, rows from
    // the bottom.
    void CopyBytes(Rect block, std::vector<std::uint8_t>& out) const;

    // The texture of that name, made at this size the first time it is asked for.
    static std::shared_ptr<Texture2D> Shared(std::string_view name, int width, int height);
    static void ForgetShared();

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<Color> pixels_;
    std::uint64_t revision_ = 0;
    Rect pending_;
    Rect lastChange_;
};

} // namespace gw
