#include "engine/render/TerrainGpu.h"

#include <algorithm>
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
    if (heights_) glDeleteTextures(1, &heights_);
    if (baked_) glDeleteTextures(1, &baked_);
    if (cells_) glDeleteBuffers(1, &cells_);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    heights_ = baked_ = cells_ = indices_ = vao_ = 0;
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

void TerrainGpu::Rebuild(const TerrainData& data, const std::vector<GroundPatch>& ground,
                         TerrainUploadStats& stats) {
    Release();
    resolution_ = data.heightmapResolution();
    glGenTextures(1, &heights_);
    glBindTexture(GL_TEXTURE_2D, heights_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, resolution_, resolution_, 0, GL_RED, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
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
    UploadHeights(data, {0, 0, resolution_, resolution_}, stats);
    UploadBaked({0, 0, b, b}, stats);
    ++stats.fullUploads;
    chunks_.Build(data, kCellsPerChunk);
    BuildGrid(resolution_);
}

void TerrainGpu::UploadHeights(const TerrainData& data, const RectInt& r, TerrainUploadStats& stats) {
    glBindTexture(GL_TEXTURE_2D, heights_);
    // Straight from the live array: the rectangle's rows, each only as wide as the change.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, resolution_);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RED, GL_FLOAT, data.heights());
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    stats.heightBytes += static_cast<size_t>(r.width) * r.height * sizeof(float);
    stats.heightRows += r.height;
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

int TerrainGpu::StepFor(float distance, float spacing) {
    // About a fortieth of a radian per drawn cell at most: coarser steps far off look the same.
    const float wanted = 0.08f * distance / std::max(spacing, 1e-3f);
    int step = 1;
    while (step < (1 << (kSteps - 1)) && step * 2 <= wanted)
        step *= 2;
    return step;
}

void TerrainGpu::AddChunk(const TerrainChunks::Chunk& c, int step,
                          std::vector<std::uint32_t>& indices) const {
    const auto res = static_cast<std::uint32_t>(resolution_);
    auto at = [res](int x, int z) {
        return static_cast<std::uint32_t>(z) * res + static_cast<std::uint32_t>(x);
    };
    // The grid's second half holds the same cells again, as the skirts' lower edges.
    auto below = [&](std::uint32_t i) { return i + res * res; };
    // Each cell split along the diagonal from (x, z + 1) to (x + 1, z) as the collider splits it,
    // wound so the surface faces up.
    for (int z = c.z0; z < c.z1; z += step)
        for (int x = c.x0; x < c.x1; x += step) {
            indices.insert(indices.end(), {at(x, z), at(x, z + step), at(x + step, z)});
            indices.insert(indices.end(), {at(x + step, z), at(x, z + step), at(x + step, z + step)});
        }
    auto skirt = [&](std::uint32_t a, std::uint32_t b) {
        // Both faces: a skirt is seen from whichever side the seam opens.
        indices.insert(indices.end(), {a, b, below(b), a, below(b), below(a)});
        indices.insert(indices.end(), {a, below(b), b, a, below(a), below(b)});
    };
    for (int x = c.x0; x < c.x1; x += step) {
        skirt(at(x, c.z0), at(x + step, c.z0));
        skirt(at(x, c.z1), at(x + step, c.z1));
    }
    for (int z = c.z0; z < c.z1; z += step) {
        skirt(at(c.x0, z), at(c.x0, z + step));
        skirt(at(c.x1, z), at(c.x1, z + step));
    }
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
        std::array<Range, kSteps> r{};
        for (int level = 0; level < kSteps; ++level) {
            const int step = 1 << level;
            // A step that does not fit the chunk falls back to the finer one.
            if ((c.x1 - c.x0) % step != 0 || (c.z1 - c.z0) % step != 0) {
                r[static_cast<size_t>(level)] = r[static_cast<size_t>(std::max(level - 1, 0))];
                continue;
            }
            const size_t first = indices.size();
            AddChunk(c, step, indices);
            r[static_cast<size_t>(level)] = {first, static_cast<GLsizei>(indices.size() - first)};
        }
        ranges_.push_back(r);
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &cells_);
    glBindBuffer(GL_ARRAY_BUFFER, cells_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells.size() * sizeof(float)), cells.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void TerrainGpu::Draw(GlProgram& program, const Frustum& view, Vector3 eye, const Frustum* shadowed) const {
    const Terrain* t = terrain_.get();
    if (!t || !vao_ || !data_) return;
    const Vector3 origin = t->GetPosition();
    const Vector3 size = data_->size();
    const Vector3 spacing = data_->heightmapScale();
    program.Set("uOrigin", origin);
    program.Set("uSize", size);
    program.Set("uResolution", resolution_);
    // Deep enough to cover the seam between a chunk and a coarser neighbour.
    program.Set("uSkirtDepth", std::max(spacing.x, spacing.z) * 4.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, heights_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, baked_);
    glBindVertexArray(vao_);
    struct {
        int level = -1, grain = -1, shadows = -1;
    } state;
    const auto& chunks = chunks_.chunks();
    for (size_t i = 0; i < chunks.size(); ++i) {
        Vector3 min, max;
        chunks_.Bounds(chunks[i], origin, spacing, min, max);
        if (!view.BoxVisible(min, max)) continue;
        const Vector3 nearest{std::clamp(eye.x, min.x, max.x), std::clamp(eye.y, min.y, max.y),
                              std::clamp(eye.z, min.z, max.z)};
        const float distance = Vector3::Distance(eye, nearest);
        const int step = StepFor(distance, std::max(spacing.x, spacing.z));
        int level = 0;
        while ((1 << level) < step)
            ++level;
        // Only what changes from chunk to chunk is sent again.
        const int grain = distance < kGrainDistance ? 1 : 0;
        const int shadows = shadowed && shadowed->BoxVisible(min, max) ? 1 : 0;
        if (level != state.level) program.Set("uLod", static_cast<float>(state.level = level));
        if (grain != state.grain) program.Set("uGrain", state.grain = grain);
        if (shadows != state.shadows) program.Set("uShadowed", state.shadows = shadows);
        const Range& r = ranges_[i][static_cast<size_t>(level)];
        DrawCounter::Count();
        glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(r.first * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

} // namespace gw
