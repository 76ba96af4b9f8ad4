#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/FloatArray3D.h"
#include "engine/terrain/TerrainChangeLog.h"

namespace gw {

// A terrain's maps. Heights are fractions 0..1 of size().y on a square grid of
// heightmapResolution samples spanning size().x by size().z metres, stored row-major [z][x].
// The texture-layer map (alphamap) holds alphamapLayers weights per cell on an
// alphamapResolution square grid, stored [z][x][layer].
//
// Windows take the engine's argument order: x (column) first, then y (row, along z). A window
// that reaches outside a map is refused with a log line and nothing is read or written. Heights
// written are clamped to 0..1, so the collider's bounds always hold. The height array is never
// reallocated by a write, which lets the terrain collider read it in place.
class TerrainData {
  public:
    TerrainData() : TerrainData(33, {100.0f, 30.0f, 100.0f}) {}
    TerrainData(int heightmapResolution, Vector3 size, int alphamapResolution = 16, int alphamapLayers = 1);
    // A copy has arrays of its own (a snapshot never shares memory with the live terrain).
    TerrainData(const TerrainData& other);
    TerrainData& operator=(const TerrainData& other);

    int heightmapResolution() const { return resolution_; }
    Vector3 size() const { return size_; }
    void set_size(Vector3 size);
    // Metres between two samples along x and z; y is the full height.
    Vector3 heightmapScale() const;
    int alphamapResolution() const { return alphaResolution_; }
    int alphamapWidth() const { return alphaResolution_; }
    int alphamapHeight() const { return alphaResolution_; }
    int alphamapLayers() const { return alphaLayers_; }

    FloatArray2D GetHeights(int xBase, int yBase, int width, int height) const;
    bool SetHeights(int xBase, int yBase, const FloatArray2D& heights);
    // In metres; x and y are clamped into the map.
    float GetHeight(int x, int y) const;
    // In metres, bilinear between samples; x and y run 0..1 across the map.
    float GetInterpolatedHeight(float x, float y) const;
    // In metres, on the two triangles per cell the collider is made of; x and z are metres from
    // the terrain's corner (clamped onto the map).
    float SurfaceHeight(float x, float z) const;

    FloatArray3D GetAlphamaps(int x, int y, int width, int height) const;
    bool SetAlphamaps(int x, int y, const FloatArray3D& maps);

    // Takes over another terrain's maps and size: a plain copy of the arrays when the layouts
    // match (the usual snapshot and restore), a reallocation otherwise.
    void CopyFrom(const TerrainData& other);

    // The heights [z][x], read in place by the terrain collider. A reader that must survive a
    // reallocation (or this object) holds the storage itself.
    const float* heights() const { return heights_->data(); }
    std::shared_ptr<const std::vector<float>> heightStorage() const { return heights_; }
    // Bumped whenever the arrays are reallocated or the size changes, so readers rebuild.
    std::uint64_t layoutVersion() const { return layoutVersion_; }
    const TerrainChangeLog& heightChanges() const { return heightChanges_; }
    const TerrainChangeLog& alphamapChanges() const { return alphamapChanges_; }

  private:
    bool HeightWindowInside(int x, int y, int width, int height, const char* outcome) const;
    bool AlphaWindowInside(int x, int y, int width, int height, const char* outcome) const;
    float Sample(int x, int z) const;

    int resolution_;
    Vector3 size_;
    int alphaResolution_;
    int alphaLayers_;
    std::shared_ptr<std::vector<float>> heights_;
    std::vector<float> alphamaps_;
    std::uint64_t layoutVersion_ = 0;
    TerrainChangeLog heightChanges_;
    TerrainChangeLog alphamapChanges_;
};

} // namespace gw
