#include "engine/scene/Texture2D.h"

#include <algorithm>
#include <map>

namespace gw {

Texture2D::Texture2D(std::string name, int width, int height, Color fill)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (blockWidth <= 0 || blockHeight <= 0 ||
        colors.size() < static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight))
        return;
    for (int row = 0; row < blockHeight; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int column = 0; column < blockWidth; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= width_) continue;
            pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)] =
                colors[static_cast<size_t>(row) * static_cast<size_t>(blockWidth) +
                       static_cast<size_t>(column)];
        }
    }
}

namespace {
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& library() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    return textures;
}
} // namespace

std::shared_ptr<Texture2D> Texture2D::Shared(std::string_view name, int width, int height) {
    auto& textures = library();
    auto it = textures.find(name);
    if (it == textures.end())
        it =
            textures.emplace(std::string(name), std::make_shared<Texture2D>(std::string(name), width, height))
                .first;
    return it->second;
}

void Texture2D::ForgetShared() {
    library().clear();
}

} // namespace gw
