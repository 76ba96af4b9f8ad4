/*
 * Stores a terrain's height and layer maps and controls how they are read and written. Window
 * calls check their rectangle first, then copy row by row between the caller's array and the map;
 * a write that stored cells ends by recording its rectangle in that map's change log. Point
 * queries go through Sample, which clamps indices, and scale the stored fractions to metres.
 * CopyFrom replaces both maps at once and bumps the layout version only when it had to reallocate.
 */
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

namespace gw {

namespace {
std::string Window(int x, int y, int width, int height) {
    std::string text = "(";
    text.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(", ");
    text.append(std::to_string(width)).append(", ").append(std::to_string(height)).append(")");
    return text;
}

// Comparing width with mapWidth - x avoids the overflow that x + width could hit. On a map 33
// wide, x = 30 takes a width of 3 but not 4. Zero-sized windows pass, even at x = 33.
bool Inside(int x, int y, int width, int height, int mapWidth, int mapHeight) {
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= mapWidth - x && height <= mapHeight - y;
}
} // namespace

// At least 2 height samples leave one cell to interpolate in and keep heightmapScale from dividing
// by zero. The arrays are sized from the raised members, which the class must go on declaring
// before them.
TerrainData::TerrainData(int heightmapResolution, Vector3 size, int alphamapResolution, int alphamapLayers)
    : resolution_(std::max(2, heightmapResolution)), size_(size),
      alphaResolution_(std::max(1, alphamapResolution)), alphaLayers_(std::max(1, alphamapLayers)),
      heights_(std::make_shared<std::vector<float>>(
          static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_), 0.0f)),
      alphamaps_(static_cast<size_t>(alphaResolution_) * static_cast<size_t>(alphaResolution_) *
                     static_cast<size_t>(alphaLayers_),
                 0.0f) {
    // The weights of a cell lie side by side, so stepping by the layer count touches layer 0 of
    // each cell; with 3 layers that is indices 0, 3, 6.
    for (size_t i = 0; i < alphamaps_.size(); i += static_cast<size_t>(alphaLayers_))
        alphamaps_[i] = 1.0f;
}

// The change logs and layout version are not copied but start from zero, so versions a reader has
// seen on one object mean nothing for the other.
TerrainData::TerrainData(const TerrainData& other)
    : resolution_(other.resolution_), size_(other.size_), alphaResolution_(other.alphaResolution_),
      alphaLayers_(other.alphaLayers_), heights_(std::make_shared<std::vector<float>>(*other.heights_)),
      alphamaps_(other.alphamaps_) {}

TerrainData& TerrainData::operator=(const TerrainData& other) {
    CopyFrom(other);
    return *this;
}

void TerrainData::set_size(Vector3 size) {
    size_ = size;
    ++layoutVersion_;
}

Vector3 TerrainData::heightmapScale() const {
    // Samples sit on cell corners: 129 samples over 100 metres make 128 cells of 0.78125 metres.
    const float cells = static_cast<float>(resolution_ - 1);
    return {size_.x / cells, size_.y, size_.z / cells};
}

bool TerrainData::HeightWindowInside(int x, int y, int width, int height, const char* outcome) const {
    if (Inside(x, y, width, height, resolution_, resolution_)) return true;
    Debug::Log("Terrain: height window " + Window(x, y, width, height) + " is outside the map of " +
               std::to_string(resolution_) + " x " + std::to_string(resolution_) + "; " + outcome);
    return false;
}

bool TerrainData::AlphaWindowInside(int x, int y, int width, int height, const char* outcome) const {
    if (Inside(x, y, width, height, alphaResolution_, alphaResolution_)) return true;
    Debug::Log("Terrain: alphamap window " + Window(x, y, width, height) + " is outside the map of " +
               std::to_string(alphaResolution_) + " x " + std::to_string(alphaResolution_) + "; " + outcome);
    return false;
}

FloatArray2D TerrainData::GetHeights(int xBase, int yBase, int width, int height) const {
    if (!HeightWindowInside(xBase, yBase, width, height, "nothing read")) return {};
    FloatArray2D window(height, width);
    for (int row = 0; row < height; ++row) {
        const float* source = &(*heights_)[static_cast<size_t>(yBase + row) * resolution_ + xBase];
        std::copy(source, source + width, window.data() + static_cast<size_t>(row) * width);
    }
    return window;
}

bool TerrainData::SetHeights(int xBase, int yBase, const FloatArray2D& heights) {
    const int width = heights.columns();
    const int height = heights.rows();
    if (!HeightWindowInside(xBase, yBase, width, height, "nothing written")) return false;
    // An empty window counts as success but records nothing, so readers see no new version.
    if (heights.empty()) return true;
    for (int row = 0; row < height; ++row) {
        const float* source = heights.data() + static_cast<size_t>(row) * width;
        float* target = &(*heights_)[static_cast<size_t>(yBase + row) * resolution_ + xBase];
        for (int column = 0; column < width; ++column)
            target[column] = Mathf::Clamp01(source[column]);
    }
    heightChanges_.Record({xBase, yBase, width, height});
    return true;
}

float TerrainData::Sample(int x, int z) const {
    x = Mathf::Clamp(x, 0, resolution_ - 1);
    z = Mathf::Clamp(z, 0, resolution_ - 1);
    return (*heights_)[static_cast<size_t>(z) * resolution_ + x];
}

float TerrainData::GetHeight(int x, int y) const {
    return Sample(x, y) * size_.y;
}

float TerrainData::GetInterpolatedHeight(float x, float y) const {
    const float cells = static_cast<float>(resolution_ - 1);
    const float gx = Mathf::Clamp01(x) * cells;
    const float gz = Mathf::Clamp01(y) * cells;
    // The last sample has no cell beyond it. With 33 samples, x = 1 gives gx = 32; ix is held at
    // 31 and fx becomes 1, which lands on sample 32.
    const int ix = std::min(static_cast<int>(gx), resolution_ - 2);
    const int iz = std::min(static_cast<int>(gz), resolution_ - 2);
    const float fx = gx - ix;
    const float fz = gz - iz;
    const float near = Mathf::LerpUnclamped(Sample(ix, iz), Sample(ix + 1, iz), fx);
    const float far = Mathf::LerpUnclamped(Sample(ix, iz + 1), Sample(ix + 1, iz + 1), fx);
    return Mathf::LerpUnclamped(near, far, fz) * size_.y;
}

// Unlike GetInterpolatedHeight, this takes metres and follows flat triangles, so the two can
// differ inside a cell.
float TerrainData::SurfaceHeight(float x, float z) const {
    const Vector3 scale = heightmapScale();
    const float cells = static_cast<float>(resolution_ - 1);
    const float gx = Mathf::Clamp(x / scale.x, 0.0f, cells);
    const float gz = Mathf::Clamp(z / scale.z, 0.0f, cells);
    const int ix = std::min(static_cast<int>(gx), resolution_ - 2);
    const int iz = std::min(static_cast<int>(gz), resolution_ - 2);
    const float fx = gx - ix;
    const float fz = gz - iz;
    // Each cell is split along the diagonal from (x, z + 1) to (x + 1, z), as Bullet's
    // heightfield does.
    const float h00 = Sample(ix, iz), h10 = Sample(ix + 1, iz), h01 = Sample(ix, iz + 1);
    // The triangle at corner (ix, iz). With h00 = 0.2, h10 = 0.4, h01 = 0.6, fx = 0.25 and fz =
    // 0.5 the fraction is 0.2 + 0.05 + 0.2 = 0.45, or 13.5 metres for size.y = 30.
    if (fx + fz <= 1.0f) return (h00 + fx * (h10 - h00) + fz * (h01 - h00)) * size_.y;
    const float h11 = Sample(ix + 1, iz + 1);
    // The opposite triangle is measured back from h11. On the diagonal both formulas give the same
    // blend of h10 and h01, so the surface has no step there.
    return (h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11)) * size_.y;
}

FloatArray3D TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    if (!AlphaWindowInside(x, y, width, height, "nothing read")) return {};
    FloatArray3D window(height, width, alphaLayers_);
    const size_t rowLength = static_cast<size_t>(width) * alphaLayers_;
    for (int row = 0; row < height; ++row) {
        const float* source =
            &alphamaps_[(static_cast<size_t>(y + row) * alphaResolution_ + x) * alphaLayers_];
        std::copy(source, source + rowLength, window.data() + row * rowLength);
    }
    return window;
}

bool TerrainData::SetAlphamaps(int x, int y, const FloatArray3D& maps) {
    const int width = maps.columns();
    const int height = maps.rows();
    if (!AlphaWindowInside(x, y, width, height, "nothing written")) return false;
    // Tested before the layer count, so an array without values succeeds whatever its layers.
    if (maps.empty()) return true;
    if (maps.layers() != alphaLayers_) {
        Debug::Log("Terrain: alphamap window has " + std::to_string(maps.layers()) +
                   " layers but the map has " + std::to_string(alphaLayers_) + "; nothing written");
        return false;
    }
    // One row length serves both sides because the layer counts are equal by now. Weights are
    // stored as given, neither clamped nor normalised.
    const size_t rowLength = static_cast<size_t>(width) * alphaLayers_;
    for (int row = 0; row < height; ++row) {
        const float* source = maps.data() + row * rowLength;
        std::copy(source, source + rowLength,
                  &alphamaps_[(static_cast<size_t>(y + row) * alphaResolution_ + x) * alphaLayers_]);
    }
    alphamapChanges_.Record({x, y, width, height});
    return true;
}

void TerrainData::CopyFrom(const TerrainData& other) {
    if (&other == this) return;
    const bool sameLayout = resolution_ == other.resolution_ && alphaResolution_ == other.alphaResolution_ &&
                            alphaLayers_ == other.alphaLayers_ && size_ == other.size_;
    if (sameLayout) {
        // Into the existing arrays: the collider keeps reading the same memory.
        std::copy(other.heights_->begin(), other.heights_->end(), heights_->begin());
        std::copy(other.alphamaps_.begin(), other.alphamaps_.end(), alphamaps_.begin());
    } else {
        resolution_ = other.resolution_;
        alphaResolution_ = other.alphaResolution_;
        alphaLayers_ = other.alphaLayers_;
        size_ = other.size_;
        // Fresh storage; a collider still holding the old one lets go when it rebuilds.
        heights_ = std::make_shared<std::vector<float>>(*other.heights_);
        alphamaps_ = other.alphamaps_;
        ++layoutVersion_;
    }
    // Runs after the resolutions are updated, so the rectangles cover the new maps. Both branches
    // need it, since any cell may differ.
    heightChanges_.Record({0, 0, resolution_, resolution_});
    alphamapChanges_.Record({0, 0, alphaResolution_, alphaResolution_});
}

} // namespace gw
