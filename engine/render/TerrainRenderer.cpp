#include "engine/render/TerrainRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TerrainLayerTextures.h"
#include "engine/terrain/Terrain.h"

namespace gw {
namespace {
constexpr int kPatternSize = 256;
constexpr float kTiling = 6.0f; // metres per repeat of a layer's texture
} // namespace

bool TerrainRenderer::Init(std::string& error) {
    if (!program_.Build({shaders::kFog, shaders::kTerrainVertex},
                        {shaders::kLighting, shaders::kTerrainFragment}, error))
        return false;
    const auto texels = TerrainLayerTextures::Generate(kPatternSize);
    glGenTextures(1, &patterns_);
    glBindTexture(GL_TEXTURE_2D, patterns_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPatternSize, kPatternSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    program_.Use();
    program_.Set("uHeights", 0);
    program_.Set("uSurface", 1);
    program_.Set("uPatterns", 2);
    program_.Set("uShadowMap", 3);
    program_.Set("uTiling", kTiling);
    program_.Set("uPatternGain", 1.0f / TerrainLayerTextures::kPatternMean);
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
        (*it)->Sync(stats);
    }
    return stats;
}

void TerrainRenderer::Draw(const Frustum& view, Vector3 eye) {
    program_.Use();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, patterns_);
    for (const auto& g : terrains_)
        if (g->terrain() && g->terrain()->isDrawn()) g->Draw(program_, view, eye);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace gw
