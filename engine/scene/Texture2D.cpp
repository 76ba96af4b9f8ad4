/*
 * Keeps a picture as colours and records which part of it changed. SetPixels writes at once and
 * widens pending_; Apply moves that rectangle to lastChange_ and raises revision_, so several
 * writes are published as one change. CopyBytes turns a block into RGBA bytes, and Shared keeps
 * one texture per name for the whole program.
 */
#include "engine/scene/Texture2D.h"

#include <algorithm>
#include <cmath>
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

namespace {
Texture2D::Rect Union(Texture2D::Rect a, Texture2D::Rect b) {
    // An empty rectangle must not count, or its corner would stretch the result.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::uint8_t Byte(float channel) {
    // Rounds to nearest: 0.5 gives 127.5 and so 128; values outside 0..1 are clamped first.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (blockWidth <= 0 || blockHeight <= 0 ||
        colors.size() < static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight))
        return;
    // The changed area is clipped to the texture, while the loops below count in the block: with x
    // = -1 the block's column 1 lands in column 0.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + blockWidth, width_), y1 = std::min(y + blockHeight, height_);
    if (x1 > x0 && y1 > y0) pending_ = Union(pending_, {x0, y0, x1 - x0, y1 - y0});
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

// Raises revision_ even when nothing was written since the last call.
void Texture2D::Apply() {
    lastChange_ = pending_;
    pending_ = {};
    ++revision_;
}

void Texture2D::CopyBytes(Rect block, std::vector<std::uint8_t>& out) const {
    out.clear();
    const int x0 = std::max(block.x, 0), y0 = std::max(block.y, 0);
    const int x1 = std::min(block.x + block.width, width_), y1 = std::min(block.y + block.height, height_);
    // A block wholly outside leaves `out` empty; one partly outside yields only its inner pixels,
    // row by row.
    if (x1 <= x0 || y1 <= y0) return;
    out.reserve(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) * 4);
    for (int ty = y0; ty < y1; ++ty)
        for (int tx = x0; tx < x1; ++tx) {
            const Color& c =
                pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)];
            out.insert(out.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
        }
}

namespace {
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& library() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> textures;
    return textures;
}
} // namespace

// The size counts only for the first request of a name; later ones get the existing texture as it
// is.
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
    // Holders keep their texture alive; the next Shared of its name makes a new one.
    library().clear();
}

} // namespace gw
