#pragma once
#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TerrainBake.h"
#include "engine/render/TerrainChunks.h"
#include "engine/render/TerrainMirror.h"
#include "engine/render/TerrainUploadStats.h"

namespace gw {

class Frustum;
class Terrain;
class TerrainData;

// One terrain's maps on the GPU: each sample's height and slopes in a vertex buffer (a software
// rasteriser shades vertices on the drawing thread, where reading them as attributes costs far
// less than from a texture), its baked ground colour (TerrainBake, one texel a sample, with mip levels for
// the coarser steps) in a second texture, and a grid of cells cut into chunks of blocks. A block far from the
// eye, or seen at a grazing angle, is drawn with every second, fourth or eighth sample, as its own shape
// allows (a heap holds only the blocks it lies in); a flat enough chunk with every 16th or 32nd. A skirt
// hangs, facing out, only from the edges where a block meets one drawn at another step (and at the
// terrain's edge), as deep as the gap there can be, and the chunks are drawn nearest first so what they
// cover is never shaded. Blocks out of view are left out, and only blocks in the sun's map read the map.
class TerrainGpu {
  public:
    explicit TerrainGpu(Terrain& terrain);
    ~TerrainGpu();
    TerrainGpu(const TerrainGpu&) = delete;
    TerrainGpu& operator=(const TerrainGpu&) = delete;

    Terrain* terrain() const { return terrain_.get(); }
    // Metres between samples (the larger of the two ways); 0 before the first Sync.
    float spacing() const;
    // Brings the GPU copy up to date with the data and the window's painted ground, uploading
    // only what changed.
    void Sync(const std::vector<GroundPatch>& ground, TerrainUploadStats& stats);
    // Packs the ground under the treads (TerrainBake::Press), uploading the texels that changed.
    void Press(const std::vector<TerrainBake::Tread>& treads, TerrainUploadStats& stats);
    // The terrain's programs, one for each pairing of what a draw's pixels read: the grain
    // (kGrain) and the sun's map (kShadowed), indexed by those bits.
    static constexpr unsigned kGrain = 1, kShadowed = 2, kPrograms = 4;
    using Programs = std::array<GlProgram, kPrograms>;
    // Another terrain drawn over this one: its ground covers `min` to `max` in x and z and lies
    // nowhere lower than min.y.
    struct Cover {
        Vector3 min, max;
    };
    // This terrain as a Cover of the others; false before the first Sync.
    bool AsCover(Cover& cover) const;
    // Whether ground from `min` to `max` lies wholly beneath `cover`: inside its footprint and
    // nowhere above its lowest ground, so no eye above that ground sees it.
    static bool Beneath(Vector3 min, Vector3 max, const Cover& cover);
    // Draws the chunks in view, seen from `eye`; the programs' lighting uniforms are the caller's.
    // Only blocks inside `shadowed` (the sun's map; null without shadows) read the map, only
    // chunks near the eye read the grain, and blocks beneath one of `covers` (a mission terrain
    // over the ground sunk beneath it) are left out.
    void Draw(Programs& programs, const Frustum& view, Vector3 eye, const Frustum* shadowed,
              const std::vector<Cover>& covers) const;
    // Chunks whose nearest point is within this many metres of the eye show the grain.
    static constexpr float kGrainDistance = 30.0f;
    // The step (1, 2, 4 ... 32 samples) a chunk is drawn with at `distance` metres, seen from
    // `height` metres above its top, for samples `spacing` metres apart.
    static int StepFor(float distance, float height, float spacing);
    // The level (step 1 << level) chunk `c` is drawn at, as StepFor says for its nearest point,
    // and finer where a coarser step would bend its shape.
    static int LevelFor(const TerrainChunks::Chunk& c, float distance, float height, float spacing);
    // The coarsest level up to `most` at which chunk or block `c` strays from its heights by no
    // more than `tolerance` metres at that level and every finer one.
    static int ShapeLevel(const TerrainChunks::Chunk& c, int most, float tolerance);
    static constexpr float kWidth = 0.08f;    // radians
    static constexpr float kMaxWidth = 0.24f; // radians
    static constexpr float kMinSine = 0.02f;
    // The most a chunk's drawn shape may stray from its heights, in metres a metre of distance.
    static constexpr float kShapeError = 0.003f;
    // What a vertex of the grid carries beside its cell: its height and the slopes its normal
    // is made from, in metres.
    struct Surface {
        float height, slopeX, slopeZ;
    };
    static Surface SurfaceAt(const TerrainData& data, int x, int z);
    // The samples whose Surface changes when the heights in `changed` do: the slopes reach one
    // sample further each way, within the grid.
    static RectInt Reach(const RectInt& changed, int resolution);

  private:
    static constexpr int kSteps = TerrainChunks::kLevels;
    void Rebuild(const TerrainData& data, const std::vector<GroundPatch>& ground, TerrainUploadStats& stats);
    void UploadHeights(const TerrainData& data, const RectInt& rect, TerrainUploadStats& stats);
    void UploadBaked(const RectInt& texels, TerrainUploadStats& stats);
    void BuildGrid(int resolution);
    void Release();

    Ref<Terrain> terrain_;
    std::shared_ptr<TerrainData> data_; // held so the mirror's identity check stays sound
    TerrainMirror mirror_;
    // Where the triangles of a square of a chunk at one step lie in the index buffer: its surface
    // and the skirt of each side, in TerrainChunks::kSides order.
    struct Range {
        size_t first = 0;
        GLsizei count = 0;
    };
    struct Piece {
        TerrainChunks::Chunk square; // its samples; the height range of the blocks it covers
        int step = 1;                // a step that does not fit the square falls back to a finer one
        Range surface;
        std::array<Range, 4> skirts;
    };
    // A chunk's pieces at each level: below TerrainChunks::kBlockLevels one a block, in
    // TerrainChunks::BlocksIn order, each block taking its own level; above, the chunk's cells at
    // that step, taken all together.
    using Pieces = std::array<std::vector<Piece>, kSteps>;
    static constexpr int kCellsPerBlock = TerrainChunks::kBlockCells;
    void AddPiece(const TerrainChunks::Chunk& square, int step, std::vector<Piece>& pieces,
                  std::vector<std::uint32_t>& indices) const;
    // Whether ground from `min` to `max` lies beneath one of `covers`.
    static bool Covered(Vector3 min, Vector3 max, const std::vector<Cover>& covers);

    TerrainChunks chunks_;
    TerrainBake bake_;
    std::vector<Pieces> pieces_; // a chunk's
    // The step each block is drawn at this frame (0: not drawn), and the level, so that
    // the skirts can follow the neighbours'.
    mutable std::vector<int> blockSteps_, blockLevels_;
    int resolution_ = 0;
    GLuint baked_ = 0;
    GLuint vao_ = 0;
    GLuint cells_ = 0;
    GLuint surface_ = 0; // Surface a vertex, for both halves of the grid
    GLuint indices_ = 0;
};

} // namespace gw
