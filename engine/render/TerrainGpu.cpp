#include "engine/render/TerrainGpu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/render/DrawCounter.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlProgram.h"
#include "engine/terrain/Terrain.h"

namespace gw {
namespace {
constexpr int kCellsPerChunk = 32;
}

TerrainGpu::TerrainGpu(Terrain& terrain) : terrain_(&terrain) {}

TerrainGpu::~TerrainGpu() {
    Release();
}

void TerrainGpu::Release() {
    if (baked_) glDeleteTextures(1, &baked_);
    if (cells_) glDeleteBuffers(1, &cells_);
    if (surface_) glDeleteBuffers(1, &surface_);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    baked_ = cells_ = surface_ = indices_ = vao_ = 0;
}

float TerrainGpu::spacing() const {
    if (!data_) return 0.0f;
    const Vector3 s = data_->heightmapScale();
    return std::max(s.x, s.z);
}

void TerrainGpu::Sync(const std::vector<GroundPatch>& ground, TerrainUploadStats& stats) {
    Terrain* t = terrain_.get();
    if (!t || !t->terrainData) return;
    if (t->terrainData != data_) {
        data_ = t->terrainData;
        mirror_ = TerrainMirror{};
    }
    const TerrainData& data = *data_;
    const TerrainMirror::Changes changes = mirror_.Sync(data);
    if (changes.full) {
        Rebuild(data, ground, stats);
        return;
    }
    if (!changes.heights.empty()) {
        UploadHeights(data, changes.heights, stats);
        chunks_.Refresh(data, changes.heights);
    }
    // A dig or a repaint bakes again only the ground it reaches.
    RectInt texels = bake_.Update(data, changes.heights, changes.alphas);
    if (!(t->GetPosition() == bake_.origin())) {
        bake_.MoveTo(data, t->GetPosition());
        texels = {0, 0, bake_.size(), bake_.size()};
    }
    if (bake_.SetGround(data, ground)) texels = {0, 0, bake_.size(), bake_.size()};
    if (!texels.empty()) UploadBaked(texels, stats);
}

void TerrainGpu::Press(const std::vector<TerrainBake::Tread>& treads, TerrainUploadStats& stats) {
    if (treads.empty() || !data_ || !baked_) return;
    if (const RectInt texels = bake_.Press(*data_, treads); !texels.empty()) UploadBaked(texels, stats);
}

void TerrainGpu::Rebuild(const TerrainData& data, const std::vector<GroundPatch>& ground,
                         TerrainUploadStats& stats) {
    Release();
    resolution_ = data.heightmapResolution();
    bake_.Reset(data, terrain_->GetPosition());
    bake_.SetGround(data, ground);
    const int b = bake_.size();
    glGenTextures(1, &baked_);
    glBindTexture(GL_TEXTURE_2D, baked_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b, b, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The nearest mip level, not a blend of two: a software rasteriser pays for every extra read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UploadBaked({0, 0, b, b}, stats);
    ++stats.fullUploads;
    chunks_.Build(data, kCellsPerChunk);
    BuildGrid(resolution_);
    UploadHeights(data, {0, 0, resolution_, resolution_}, stats);
}

RectInt TerrainGpu::Reach(const RectInt& changed, int resolution) {
    const int x0 = std::max(changed.x - 1, 0), x1 = std::min(changed.x + changed.width + 1, resolution);
    const int z0 = std::max(changed.y - 1, 0), z1 = std::min(changed.y + changed.height + 1, resolution);
    return {x0, z0, x1 - x0, z1 - z0};
}

TerrainGpu::Surface TerrainGpu::SurfaceAt(const TerrainData& data, int x, int z) {
    // The slopes by central differences, the edge sample standing in for those beyond it.
    const int last = data.heightmapResolution() - 1;
    const float rise = data.size().y;
    const Vector3 spacing = data.heightmapScale();
    auto height = [&](int sx, int sz) {
        return data.heights()[static_cast<size_t>(std::clamp(sz, 0, last)) * static_cast<size_t>(last + 1) +
                              static_cast<size_t>(std::clamp(sx, 0, last))] *
               rise;
    };
    return {height(x, z), (height(x + 1, z) - height(x - 1, z)) / (2.0f * spacing.x),
            (height(x, z + 1) - height(x, z - 1)) / (2.0f * spacing.z)};
}

void TerrainGpu::UploadHeights(const TerrainData& data, const RectInt& r, TerrainUploadStats& stats) {
    // Row by row, each only as wide as the change reaches, into both copies of the grid (the
    // surface and the skirts' lower edges).
    const RectInt reach = Reach(r, resolution_);
    const int x0 = reach.x, x1 = reach.x + reach.width, z0 = reach.y, z1 = reach.y + reach.height;
    const auto samples = static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_);
    std::vector<Surface> row(static_cast<size_t>(x1 - x0));
    glBindBuffer(GL_ARRAY_BUFFER, surface_);
    for (int z = z0; z < z1; ++z) {
        for (int x = x0; x < x1; ++x)
            row[static_cast<size_t>(x - x0)] = SurfaceAt(data, x, z);
        const size_t first =
            static_cast<size_t>(z) * static_cast<size_t>(resolution_) + static_cast<size_t>(x0);
        const auto bytes = static_cast<GLsizeiptr>(row.size() * sizeof(Surface));
        for (size_t copy : {size_t{0}, samples})
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>((first + copy) * sizeof(Surface)), bytes,
                            row.data());
        stats.heightBytes += 2 * static_cast<size_t>(bytes);
    }
    stats.heightRows += z1 - z0;
}

void TerrainGpu::UploadBaked(const RectInt& r, TerrainUploadStats& stats) {
    glBindTexture(GL_TEXTURE_2D, baked_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bake_.size());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    bake_.texels().data());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glGenerateMipmap(GL_TEXTURE_2D);
    stats.bakedBytes += static_cast<size_t>(r.width) * r.height * 4;
}

int TerrainGpu::StepFor(float distance, float height, float spacing) {
    // Seen from above, a cell spans at most kWidth radians. Seen at a grazing angle its picture
    // is flattened by the angle's sine into a sliver that a rasteriser working in blocks of pixels
    // covers mostly in vain, so it may span wider, by one over the sine's square root (half the
    // flattening taken back in width), up to kMaxWidth.
    const float sine = std::clamp(height / std::max(distance, 1e-3f), kMinSine, 1.0f);
    const float width = std::min(kWidth / std::sqrt(sine), kMaxWidth);
    const float wanted = width * distance / std::max(spacing, 1e-3f);
    int step = 1;
    while (step < (1 << (kSteps - 1)) && step * 2 <= wanted)
        step *= 2;
    return step;
}

int TerrainGpu::ShapeLevel(const TerrainChunks::Chunk& c, int most, float tolerance) {
    int level = 0;
    while (level < most && level + 1 < kSteps && c.error[static_cast<size_t>(level + 1)] <= tolerance)
        ++level;
    return level;
}

int TerrainGpu::LevelFor(const TerrainChunks::Chunk& c, float distance, float height, float spacing) {
    // As coarse as the view allows, and no coarser than keeps the chunk's shape (a hill's
    // outline, a dug pit) within kShapeError of its own heights.
    const int wanted = StepFor(distance, height, spacing);
    int most = 0;
    while ((2 << most) <= wanted)
        ++most;
    return ShapeLevel(c, most, kShapeError * distance);
}

void TerrainGpu::AddPiece(const TerrainChunks::Chunk& square, int step, std::vector<Piece>& pieces,
                          std::vector<std::uint32_t>& indices) const {
    Piece p{square, step, {indices.size(), 0}, {}};
    TerrainChunks::AppendSurface(square, step, resolution_, indices);
    p.surface.count = static_cast<GLsizei>(indices.size() - p.surface.first);
    for (size_t s = 0; s < 4; ++s) {
        p.skirts[s].first = indices.size();
        TerrainChunks::AppendSkirt(square, TerrainChunks::kSides[s], step, resolution_, indices);
        p.skirts[s].count = static_cast<GLsizei>(indices.size() - p.skirts[s].first);
    }
    pieces.push_back(p);
}

bool TerrainGpu::Covered(Vector3 min, Vector3 max, const std::vector<Cover>& covers) {
    return std::any_of(covers.begin(), covers.end(), [&](const Cover& c) { return Beneath(min, max, c); });
}

void TerrainGpu::BuildGrid(int resolution) {
    std::vector<float> cells;
    cells.reserve(static_cast<size_t>(resolution) * resolution * 6);
    for (float drop : {0.0f, 1.0f})
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x)
                cells.insert(cells.end(), {static_cast<float>(x), static_cast<float>(z), drop});
    std::vector<std::uint32_t> indices;
    pieces_.clear();
    const auto& blocks = chunks_.blocks();
    for (size_t i = 0; i < chunks_.chunks().size(); ++i) {
        const TerrainChunks::Chunk& c = chunks_.chunks()[i];
        Pieces& levels = pieces_.emplace_back();
        // A level whose step a square cannot take shares the finer level's triangles.
        for (size_t b : chunks_.BlocksIn(i))
            for (int level = 0; level < TerrainChunks::kBlockLevels; ++level) {
                auto& pieces = levels[static_cast<size_t>(level)];
                const int step = TerrainChunks::StepAt(blocks[b], level);
                if (level > 0 && step == levels[static_cast<size_t>(level - 1)].back().step)
                    pieces.push_back(levels[static_cast<size_t>(level - 1)].back());
                else
                    AddPiece(blocks[b], step, pieces, indices);
            }
        for (int level = TerrainChunks::kBlockLevels; level < kSteps; ++level) {
            const int step = TerrainChunks::StepAt(c, level);
            for (const TerrainChunks::Chunk& square : TerrainChunks::BlocksOf(c, step, kCellsPerBlock))
                AddPiece(square, step, levels[static_cast<size_t>(level)], indices);
        }
    }
    blockSteps_.assign(blocks.size(), 0);
    blockLevels_.assign(blocks.size(), 0);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &cells_);
    glBindBuffer(GL_ARRAY_BUFFER, cells_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(float)), cells.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glGenBuffers(1, &surface_);
    glBindBuffer(GL_ARRAY_BUFFER, surface_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() / 3 * sizeof(Surface)), nullptr,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Surface), nullptr);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

bool TerrainGpu::AsCover(Cover& cover) const {
    const Terrain* t = terrain_.get();
    if (!t || !data_ || chunks_.chunks().empty()) return false;
    const Vector3 origin = t->GetPosition();
    cover.min = origin;
    cover.max = origin + data_->size();
    cover.min.y = cover.max.y;
    for (const TerrainChunks::Chunk& c : chunks_.chunks())
        cover.min.y = std::min(cover.min.y, origin.y + c.minHeight);
    return true;
}

bool TerrainGpu::Beneath(Vector3 min, Vector3 max, const Cover& cover) {
    return min.x >= cover.min.x && max.x <= cover.max.x && min.z >= cover.min.z && max.z <= cover.max.z &&
           max.y <= cover.min.y;
}

void TerrainGpu::Draw(Programs& programs, const Frustum& view, Vector3 eye, const Frustum* shadowed,
                      const std::vector<Cover>& covers) const {
    const Terrain* t = terrain_.get();
    if (!t || !vao_ || !data_) return;
    const Vector3 origin = t->GetPosition();
    const Vector3 size = data_->size();
    const Vector3 spacing = data_->heightmapScale();
    const float cell = std::max(spacing.x, spacing.z);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, baked_);
    glBindVertexArray(vao_);
    // Which chunks are seen and at what steps, first, as the skirts depend on the neighbours'.
    const auto& chunks = chunks_.chunks();
    const auto& blocks = chunks_.blocks();
    struct Seen {
        size_t chunk;
        float distance;
        int level; // the chunk's, or below TerrainChunks::kBlockLevels each block's own
        bool shadows;
    };
    auto nearestTo = [&](Vector3 min, Vector3 max) {
        return Vector3::Distance(eye, {std::clamp(eye.x, min.x, max.x), std::clamp(eye.y, min.y, max.y),
                                       std::clamp(eye.z, min.z, max.z)});
    };
    std::vector<Seen> seen;
    std::fill(blockSteps_.begin(), blockSteps_.end(), 0);
    for (size_t i = 0; i < chunks.size(); ++i) {
        Vector3 min, max;
        chunks_.Bounds(chunks[i], origin, spacing, min, max);
        if (!view.BoxVisible(min, max)) continue;
        const float distance = nearestTo(min, max);
        const int level = LevelFor(chunks[i], distance, eye.y - max.y, cell);
        const Pieces& pieces = pieces_[i];
        const auto& in = chunks_.BlocksIn(i);
        if (level >= TerrainChunks::kBlockLevels) {
            for (size_t b : in)
                blockSteps_[b] = pieces[static_cast<size_t>(level)].front().step;
        } else {
            // Each block as coarse as the chunk's view allows and its own shape keeps, at its own
            // distance: a heap or a pit holds only the blocks it lies in.
            int most = 0;
            while (most + 1 < TerrainChunks::kBlockLevels &&
                   (2 << most) <= StepFor(distance, eye.y - max.y, cell))
                ++most;
            for (size_t k = 0; k < in.size(); ++k) {
                const TerrainChunks::Chunk& block = blocks[in[k]];
                Vector3 bmin, bmax;
                chunks_.Bounds(block, origin, spacing, bmin, bmax);
                const int own = ShapeLevel(block, most, kShapeError * nearestTo(bmin, bmax));
                blockLevels_[in[k]] = own;
                blockSteps_[in[k]] = pieces[static_cast<size_t>(own)][k].step;
            }
        }
        seen.push_back({i, distance, level, shadowed && shadowed->BoxVisible(min, max)});
    }
    // Nearest first: the depth test then spares the pixels of whatever a nearer chunk covers.
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
    // What each program was last given for this terrain, so only what changes is sent again.
    struct State {
        bool placed = false;
        int step = -1;
        float depth = -1.0f;
    };
    std::array<State, kPrograms> states{};
    // A chunk's ranges, one draw for each program its pieces need.
    struct Draw {
        std::vector<GLsizei> counts;
        std::vector<const void*> firsts;
        void Add(const Range& r) {
            if (r.count == 0) return;
            const auto* first = reinterpret_cast<const std::uint32_t*>(r.first * sizeof(std::uint32_t));
            if (!counts.empty() &&
                reinterpret_cast<const std::uint32_t*>(firsts.back()) + counts.back() == first)
                counts.back() += r.count; // next to the last: one range
            else {
                counts.push_back(r.count);
                firsts.push_back(first);
            }
        }
    };
    std::array<Draw, kPrograms> draws;
    std::vector<const Piece*> drawn;
    for (const Seen& s : seen) {
        const TerrainChunks::Chunk& c = chunks[s.chunk];
        const Pieces& pieces = pieces_[s.chunk];
        const auto& in = chunks_.BlocksIn(s.chunk);
        drawn.clear();
        if (s.level >= TerrainChunks::kBlockLevels)
            for (const Piece& p : pieces[static_cast<size_t>(s.level)])
                drawn.push_back(&p);
        else
            for (size_t k = 0; k < in.size(); ++k)
                drawn.push_back(&pieces[static_cast<size_t>(blockLevels_[in[k]])][k]);
        for (Draw& d : draws) {
            d.counts.clear();
            d.firsts.clear();
        }
        float depth = 0.0f;
        int finest = 1 << (kSteps - 1);
        for (const Piece* p : drawn) {
            // The piece's own height range, from the blocks it covers as they are now.
            TerrainChunks::Chunk square = p->square;
            square.minHeight = c.maxHeight;
            square.maxHeight = c.minHeight;
            for (size_t b : in)
                if (blocks[b].x0 >= square.x0 && blocks[b].x0 < square.x1 && blocks[b].z0 >= square.z0 &&
                    blocks[b].z0 < square.z1) {
                    square.minHeight = std::min(square.minHeight, blocks[b].minHeight);
                    square.maxHeight = std::max(square.maxHeight, blocks[b].maxHeight);
                }
            Vector3 min, max;
            chunks_.Bounds(square, origin, spacing, min, max);
            if (!view.BoxVisible(min, max) || Covered(min, max, covers)) continue;
            // The grain goes by the whole chunk: where it ends is then far enough off not to show.
            const bool grain = s.distance < kGrainDistance;
            const bool shadows = s.shadows && shadowed->BoxVisible(min, max);
            Draw& d = draws[(grain ? kGrain : 0u) | (shadows ? kShadowed : 0u)];
            d.Add(p->surface);

            // Deep enough for the gaps, and never less than the old hang at the terrain's edge,
            // where another terrain may meet it.
            const TerrainChunks::Seams seams =
                chunks_.SeamsOf(p->square, p->step, s.chunk, blockSteps_, cell * 0.5f, cell * 4.0f);
            for (size_t k = 0; k < 4; ++k)
                if (seams.sides & TerrainChunks::kSides[k]) d.Add(p->skirts[k]);
            depth = std::max(depth, seams.depth);
            finest = std::min(finest, p->step);
        }
        for (unsigned key = 0; key < kPrograms; ++key) {
            Draw& d = draws[key];
            if (d.counts.empty()) continue;
            GlProgram& program = programs[key];
            State& state = states[key];
            program.Use();
            if (!state.placed) {
                program.Set("uOrigin", origin);
                program.Set("uSize", size);
                program.Set("uResolution", resolution_);
                state.placed = true;
            }
            // The baked colour's mip level for the finest piece: a block held fine by its shape
            // keeps its colour's detail too.
            if (finest != state.step) program.Set("uLod", std::log2(static_cast<float>(state.step = finest)));
            if (depth != state.depth) program.Set("uSkirtDepth", state.depth = depth);
            DrawCounter::Count();
            glMultiDrawElements(GL_TRIANGLES, d.counts.data(), GL_UNSIGNED_INT, d.firsts.data(),
                                static_cast<GLsizei>(d.counts.size()));
        }
    }
    glBindVertexArray(0);
}

} // namespace gw
