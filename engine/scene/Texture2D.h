#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace gw {

// A picture with pixels the game can write, shared by name: every surface that uses the texture
// sees what is painted on it. Apply marks the pixels as changed for whoever draws them.
class Texture2D {
  public:
    Texture2D(std::string name, int width, int height, Color fill = Color::white());

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Color GetPixel(int x, int y) const;
    // Writes a block of `blockWidth` x `blockHeight` colours (row by row, from the bottom) with its
    // lower-left corner at (x, y). The part that would fall outside the texture is left out.
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    void Apply() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

    // The texture of that name, made at this size the first time it is asked for.
    static std::shared_ptr<Texture2D> Shared(std::string_view name, int width, int height);
    static void ForgetShared();

  private:
    std::string name_;
    int width_;
    int height_;
    std::vector<Color> pixels_;
    std::uint64_t revision_ = 0;
};

} // namespace gw
