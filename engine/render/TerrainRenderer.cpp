#include "engine/render/TerrainRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Frustum.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TerrainLayerTextures.h"
#include "engine/terrain/Terrain.h"

namespace gw {
namespace {
constexpr int kDetailSize = 256;
constexpr float kDetailTiling = 2.5f; // metres per repeat of the grain: a texel is a centimetre
} // namespace

bool TerrainRenderer::Init(std::string& error) {
    for (unsigned key = 0; key < TerrainGpu::kPrograms; ++key) {
        const char* grain = key & TerrainGpu::kGrain ? "#define GRAIN\n" : "";
        const char* shadowed = key & TerrainGpu::kShadowed ? "#define SHADOWED\n" : "";
        GlProgram& p = programs_[key];
        if (!p.Build({grain, shadowed, shaders::kFog, shaders::kSunSplit, shaders::kTerrainVertex},
                     {grain, shadowed, shaders::kTerrainFragment}, error))
            return false;
        p.Use();
        p.Set("uBaked", 1);
        p.Set("uDetail", 2);
        p.Set("uShadowMap", 3);
        p.Set("uDetailTiling", kDetailTiling);
    }
    const auto texels = TerrainLayerTextures::Detail(kDetailSize);
    glGenTextures(1, &detail_);
    glBindTexture(GL_TEXTURE_2D, detail_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kDetailSize, kDetailSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    // One texel a read, no blend: a centimetre of grain looks the same either way.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The ground reads the sun's map with one comparison a pixel, not four: its texels are a few
    // centimetres on the ground, so the edge hardly shows, and the machines keep their blend.
    glGenSamplers(1, &shadowTap_);
    glSamplerParameteri(shadowTap_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(shadowTap_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(shadowTap_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(shadowTap_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(shadowTap_, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(shadowTap_, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return true;
}

TerrainUploadStats TerrainRenderer::Sync(const World& world) {
    TerrainUploadStats stats;
    const auto shown = world.FindObjectsOfType<Terrain>();
    std::erase_if(terrains_, [&](const std::unique_ptr<TerrainGpu>& g) {
        return !g->terrain() || std::find(shown.begin(), shown.end(), g->terrain()) == shown.end();
    });
    for (Terrain* t : shown) {
        if (!t->isDrawn()) continue;
        auto it = std::find_if(terrains_.begin(), terrains_.end(),
                               [t](const auto& g) { return g->terrain() == t; });
        if (it == terrains_.end()) it = terrains_.insert(terrains_.end(), std::make_unique<TerrainGpu>(*t));
        (*it)->Sync(ground_, stats);
        (*it)->Press(treads_, stats);
    }
    treads_.clear();
    return stats;
}

void TerrainRenderer::Draw(const Frustum& view, Vector3 eye, const Mat4* sunMap) {
    // Chunks the sun's map does not reach skip its read.
    const Frustum shadowed(sunMap ? *sunMap : Mat4::Identity());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, detail_);
    // Finer terrains first: a mission terrain lies over the big one, whose ground beneath it is
    // dropped, so drawn first its pixels spare the shading of what they hide.
    std::vector<const TerrainGpu*> drawn;
    for (const auto& g : terrains_)
        if (g->terrain() && g->terrain()->isDrawn()) drawn.push_back(g.get());
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const TerrainGpu* a, const TerrainGpu* b) { return a->spacing() < b->spacing(); });
    std::vector<TerrainGpu::Cover> covers;
    for (const TerrainGpu* g : drawn) {
        // Each is drawn over the coarser ones after it (their sunk ground beneath it is left out).
        g->Draw(programs_, view, eye, sunMap ? &shadowed : nullptr, covers);
        if (TerrainGpu::Cover c; g->AsCover(c)) covers.push_back(c);
    }
    glActiveTexture(GL_TEXTURE0);
}

} // namespace gw
