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

int TerrainGpu::LevelFor(const TerrainChunks::Chunk& c, float distance, float height, float spacing) {
    // As coarse as the view allows, and no coarser than keeps the chunk's shape (a hill's
    // outline, a dug pit) within kShapeError of its own heights.
    const int wanted = StepFor(distance, height, spacing);
    int level = 0;
    while (level + 1 < kSteps && (1 << (level + 1)) <= wanted &&
           c.error[static_cast<size_t>(level + 1)] <= kShapeError * distance)
        ++level;
    return level;
}

void TerrainGpu::AddChunk(const TerrainChunks::Chunk& c, int step, Level& level,
                          std::vector<std::uint32_t>& indices) const {
    const auto res = static_cast<std::uint32_t>(resolution_);
    auto at = [res](int x, int z) {
        return static_cast<std::uint32_t>(z) * res + static_cast<std::uint32_t>(x);
    };
    // The grid's second half holds the same cells again, as the skirts' lower edges.
    auto below = [&](std::uint32_t i) { return i + res * res; };
    level.step = step;
    level.blocks.clear();
    for (const TerrainChunks::Chunk& square : TerrainChunks::BlocksOf(c, step, kCellsPerBlock)) {
        Block b{square.x0, square.z0, square.x1, square.z1, {indices.size(), 0}};
        // Each cell split along the diagonal from (x, z + 1) to (x + 1, z) as the collider
        // splits it, wound so the surface faces up.
        for (int z = b.z0; z < b.z1; z += step)
            for (int x = b.x0; x < b.x1; x += step) {
                indices.insert(indices.end(), {at(x, z), at(x, z + step), at(x + step, z)});
                indices.insert(indices.end(), {at(x + step, z), at(x, z + step), at(x + step, z + step)});
            }
        b.range.count = static_cast<GLsizei>(indices.size() - b.range.first);
        level.blocks.push_back(b);
    }
    // One face, turned away from the chunk: a gap only opens towards the side it is seen from.
    auto skirt = [&](std::uint32_t a, std::uint32_t b, bool flip) {
        if (flip) std::swap(a, b);
        indices.insert(indices.end(), {a, b, below(b), a, below(b), below(a)});
    };
    for (size_t s = 0; s < 4; ++s) {
        const TerrainChunks::Side side = TerrainChunks::kSides[s];
        Range& r = level.skirts[s];
        r.first = indices.size();
        if (side == TerrainChunks::kLowZ || side == TerrainChunks::kHighZ) {
            const int z = side == TerrainChunks::kLowZ ? c.z0 : c.z1;
            for (int x = c.x0; x < c.x1; x += step)
                skirt(at(x, z), at(x + step, z), side == TerrainChunks::kHighZ);
        } else {
            const int x = side == TerrainChunks::kLowX ? c.x0 : c.x1;
            for (int z = c.z0; z < c.z1; z += step)
                skirt(at(x, z), at(x, z + step), side == TerrainChunks::kLowX);
        }
        r.count = static_cast<GLsizei>(indices.size() - r.first);
    }
}

bool TerrainGpu::Covered(const Block& b, Vector3 origin, Vector3 min, Vector3 max,
                         const std::vector<Cover>& covers) const {
    for (const Cover& cover : covers) {
        if (!Beneath(min, {max.x, cover.min.y, max.z}, cover)) continue; // not inside its footprint
        if (Beneath(min, max, cover)) return true;
        // The chunk's height range is not enough where the sunk ground's edge shares the chunk
        // with ground left standing: the block's own highest sample decides.
        float top = data_->GetHeight(b.x0, b.z0);
        for (int z = b.z0; z <= b.z1; ++z)
            for (int x = b.x0; x <= b.x1; ++x)
                top = std::max(top, data_->GetHeight(x, z));
        if (Beneath(min, {max.x, origin.y + top, max.z}, cover)) return true;
    }
    return false;
}

void TerrainGpu::BuildGrid(int resolution) {
    std::vector<float> cells;
    cells.reserve(static_cast<size_t>(resolution) * resolution * 6);
    for (float drop : {0.0f, 1.0f})
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x)
                cells.insert(cells.end(), {static_cast<float>(x), static_cast<float>(z), drop});
    std::vector<std::uint32_t> indices;
    ranges_.clear();
    for (const TerrainChunks::Chunk& c : chunks_.chunks()) {
        std::array<Level, kSteps> levels{};
        for (int level = 0; level < kSteps; ++level) {
            const int step = TerrainChunks::StepAt(c, level);
            if (level > 0 && step == levels[static_cast<size_t>(level - 1)].step)
                levels[static_cast<size_t>(level)] = levels[static_cast<size_t>(level - 1)];
            else
                AddChunk(c, step, levels[static_cast<size_t>(level)], indices);
        }
        ranges_.push_back(levels);
    }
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
    // Which chunks are seen and at what step, first, as the skirts depend on the neighbours'.
    const auto& chunks = chunks_.chunks();
    struct Seen {
        size_t chunk;
        float distance;
        int level;
        bool shadows;
    };
    std::vector<Seen> seen;
    std::vector<int> steps(chunks.size(), 0);
    for (size_t i = 0; i < chunks.size(); ++i) {
        Vector3 min, max;
        chunks_.Bounds(chunks[i], origin, spacing, min, max);
        if (!view.BoxVisible(min, max)) continue;
        const Vector3 nearest{std::clamp(eye.x, min.x, max.x), std::clamp(eye.y, min.y, max.y),
                              std::clamp(eye.z, min.z, max.z)};
        const float distance = Vector3::Distance(eye, nearest);
        const int level = LevelFor(chunks[i], distance, eye.y - max.y, cell);
        steps[i] = ranges_[i][static_cast<size_t>(level)].step;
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
    // A chunk's ranges, one draw for each program its blocks need.
    struct Draw {
        std::vector<GLsizei> counts;
        std::vector<const void*> firsts;
        void Add(const Range& r) {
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
    for (const Seen& s : seen) {
        const TerrainChunks::Chunk& c = chunks[s.chunk];
        const Level& l = ranges_[s.chunk][static_cast<size_t>(s.level)];
        for (Draw& d : draws) {
            d.counts.clear();
            d.firsts.clear();
        }
        for (const Block& b : l.blocks) {
            Vector3 min, max;
            chunks_.Bounds({b.x0, b.z0, b.x1, b.z1, c.minHeight, c.maxHeight, {}}, origin, spacing, min, max);
            if (!view.BoxVisible(min, max) || Covered(b, origin, min, max, covers)) continue;
            // The grain goes by the whole chunk: where it ends is then far enough off not to show.
            const bool grain = s.distance < kGrainDistance;
            const bool shadows = s.shadows && shadowed->BoxVisible(min, max);
            draws[(grain ? kGrain : 0u) | (shadows ? kShadowed : 0u)].Add(b.range);
        }
        // Deep enough for the gaps, and never less than the old hang at the terrain's edge, where
        // another terrain may meet it. The skirts go with whichever draw comes first.
        const TerrainChunks::Seams seams = chunks_.SeamsOf(s.chunk, steps, cell * 0.5f, cell * 4.0f);
        bool skirted = false;
        for (unsigned key = 0; key < kPrograms; ++key) {
            Draw& d = draws[key];
            if (!skirted && (!d.counts.empty() || key == kPrograms - 1)) {
                for (size_t k = 0; k < 4; ++k)
                    if (seams.sides & TerrainChunks::kSides[k]) d.Add(l.skirts[k]);
                skirted = true;
            }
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
            if (l.step != state.step) program.Set("uLod", std::log2(static_cast<float>(state.step = l.step)));
            if (seams.depth != state.depth) program.Set("uSkirtDepth", state.depth = seams.depth);
            DrawCounter::Count();
            glMultiDrawElements(GL_TRIANGLES, d.counts.data(), GL_UNSIGNED_INT, d.firsts.data(),
                                static_cast<GLsizei>(d.counts.size()));
        }
    }
    glBindVertexArray(0);
}

} // namespace gw
