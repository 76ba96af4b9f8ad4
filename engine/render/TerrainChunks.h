#pragma once
#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/terrain/RectInt.h"

namespace gw {

class TerrainData;

// The terrain grid cut into square chunks of cells, each with the height range it spans, so the
// renderer skips the chunks out of view; a dig refreshes only the ranges of the chunks it touched.
class TerrainChunks {
  public:
    // Steps of 1, 2, 4 ... 32 samples a drawn cell.
    static constexpr int kLevels = 6;
    struct Chunk {
        int x0, z0, x1, z1;         // sample range, inclusive
        float minHeight, maxHeight; // metres
        // How far, in metres, the chunk's samples lie from its surface drawn at each level's step.
        std::array<float, kLevels> error{};
    };
    // The step chunk `c` is drawn with at `level`: a step that does not divide the chunk falls
    // back to a finer one.
    static int StepAt(const Chunk& c, int level);
    // Chunk `c` cut into squares of `cells` cells (or of one cell at a coarser `step`), row by
    // row, each with the chunk's height range: they cover it exactly, on the step's samples.
    static std::vector<Chunk> BlocksOf(const Chunk& c, int step, int cells);
    // A chunk's four edges, as bits of a mask.
    enum Side : unsigned { kLowZ = 1, kHighZ = 2, kLowX = 4, kHighX = 8 };
    static constexpr Side kSides[] = {kLowZ, kHighZ, kLowX, kHighX};

    void Build(const TerrainData& data, int cellsPerChunk);
    void Refresh(const TerrainData& data, const RectInt& samples);
    const std::vector<Chunk>& chunks() const { return chunks_; }
    // The chunk across `side` of chunk `i`, or -1 at the terrain's edge.
    int Neighbour(size_t i, Side side) const;
    // The skirts chunk `i` needs when each chunk j is drawn with `steps[j]` samples a cell (0:
    // not drawn). An edge shared with a chunk drawn at another step leaves gaps where the finer
    // side's samples stand off the coarser side's straight edge, as far as the coarser step's
    // error at most; `margin` more covers the rounding of the edge's pixels. The terrain's own
    // edges always hang `edgeDepth` at least. Edges between chunks of one step share their
    // samples and close by themselves.
    struct Seams {
        unsigned sides = 0; // Side bits
        float depth = 0.0f; // metres
    };
    Seams SeamsOf(size_t i, const std::vector<int>& steps, float margin, float edgeDepth) const;
    // World-space bounds of a chunk of a terrain whose corner is at `origin`.
    void Bounds(const Chunk& c, Vector3 origin, Vector3 spacing, Vector3& min, Vector3& max) const;

  private:
    void Measure(const TerrainData& data, Chunk& c) const;

    std::vector<Chunk> chunks_;
    int cells_ = 32;
    int perRow_ = 0;
};

} // namespace gw
