#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/terrain/RectInt.h"

namespace gw {

class TerrainData;

// The terrain grid cut into square chunks of cells, and each chunk into blocks of kBlockCells x
// kBlockCells cells, each with the height range it spans and how far its shape strays at each
// step, so the renderer skips what is out of view and draws each block as coarse as its own shape
// allows; a dig measures again only the blocks it touched.
class TerrainChunks {
  public:
    // Steps of 1, 2, 4 ... 32 samples a drawn cell.
    static constexpr int kLevels = 6;
    // A block takes the steps up to its own width (levels 0 to kBlockLevels - 1) on its own;
    // coarser steps are taken by a whole chunk at once.
    static constexpr int kBlockCells = 8;
    static constexpr int kBlockLevels = 4;
    struct Chunk {
        int x0, z0, x1, z1;         // sample range, inclusive
        float minHeight, maxHeight; // metres
        // How far, in metres, the samples lie from the surface drawn at each level's step.
        std::array<float, kLevels> error{};
    };
    // The step chunk or block `c` is drawn with at `level`: a step that does not divide it falls
    // back to a finer one.
    static int StepAt(const Chunk& c, int level);
    // Chunk `c` cut into squares of `cells` cells (or of one cell at a coarser `step`), row by
    // row, each with the chunk's height range: they cover it exactly, on the step's samples.
    static std::vector<Chunk> BlocksOf(const Chunk& c, int step, int cells);
    // A square's four edges, as bits of a mask.
    enum Side : unsigned { kLowZ = 1, kHighZ = 2, kLowX = 4, kHighX = 8 };
    static constexpr Side kSides[] = {kLowZ, kHighZ, kLowX, kHighX};
    // The triangles of square `c` drawn at `step` on a grid of `resolution` samples a row: each
    // cell split along the diagonal from (x, z + step) to (x + step, z) as the collider splits
    // it, wound so the surface faces up.
    static void AppendSurface(const Chunk& c, int step, int resolution, std::vector<std::uint32_t>& indices);
    // The skirt along `side` of square `c` at `step`: one face, turned away from the square (a
    // gap only opens towards the side it is seen from), down to the grid's second half, which
    // holds the same samples again as the skirt's lower edge.
    static void AppendSkirt(const Chunk& c, Side side, int step, int resolution,
                            std::vector<std::uint32_t>& indices);

    void Build(const TerrainData& data, int cellsPerChunk);
    // Measures again the blocks `samples` touches, and the chunks holding them; returns the
    // blocks measured.
    std::vector<size_t> Refresh(const TerrainData& data, const RectInt& samples);
    const std::vector<Chunk>& chunks() const { return chunks_; }
    // Every block of the terrain, row by row; BlocksIn lists a chunk's.
    const std::vector<Chunk>& blocks() const { return blocks_; }
    const std::vector<size_t>& BlocksIn(size_t chunk) const { return blocksIn_[chunk]; }
    // The block whose cells start at sample (x, z), or -1 outside the grid.
    int BlockAt(int x, int z) const;
    // The skirts square `piece` of chunk `chunk` needs when drawn at `step` (a block, or one of
    // the chunk's cells at a step coarser than a block) and each block k at `blockSteps[k]` samples
    // a cell (0: not drawn). An edge shared with a block drawn at another step leaves gaps where
    // the finer side's samples stand off the coarser side's straight edge, as far as the coarser
    // step's error at most; `margin` more covers the rounding of the edge's pixels. The terrain's
    // own edges always hang `edgeDepth` at least. Edges between blocks of one step share their
    // samples and close by themselves.
    struct Seams {
        unsigned sides = 0; // Side bits
        float depth = 0.0f; // metres
    };
    Seams SeamsOf(const Chunk& piece, int step, size_t chunk, const std::vector<int>& blockSteps,
                  float margin, float edgeDepth) const;
    // World-space bounds of a chunk or block of a terrain whose corner is at `origin`.
    void Bounds(const Chunk& c, Vector3 origin, Vector3 spacing, Vector3& min, Vector3& max) const;

  private:
    static void MeasureBlock(const TerrainData& data, Chunk& block);
    // A chunk's height range and its errors at the blocks' steps from its blocks; at the coarser
    // steps from its own samples.
    void MeasureChunk(const TerrainData& data, size_t chunk);
    // How far the samples on the edges of `piece` may stand off a neighbour's edge drawn at
    // `coarser` samples a cell.
    float Gap(const Chunk& piece, size_t chunk, int coarser) const;

    std::vector<Chunk> chunks_;
    std::vector<Chunk> blocks_;
    std::vector<std::vector<size_t>> blocksIn_;
    int cells_ = 32;
    int gridCells_ = 0; // cells a row of the whole grid
    int blocksPerRow_ = 0;
};

} // namespace gw
