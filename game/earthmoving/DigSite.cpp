#include "game/earthmoving/DigSite.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/FloatArray3D.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace gw {

GW_COMPONENT(DigSite) {
    t.field("center", &DigSite::center)
        .field("radius", &DigSite::radius)
        .field("height", &DigSite::height)
        .field("layer", &DigSite::layer)
        .field("spread", &DigSite::spread)
        .field("length", &DigSite::length);
}

namespace {
// 1 at the centre easing to 0 at `reach` metres: a heap with no crease at its foot.
float Falloff(float dx, float dz, float reach) {
    if (reach <= 0.0f) return 0.0f;
    const float r = Mathf::Sqrt(dx * dx + dz * dz) / reach;
    if (r >= 1.0f) return 0.0f;
    return 0.5f * (1.0f + Mathf::Cos(r * Mathf::PI));
}
} // namespace

// From a point's offset to the centre, its offset to the nearest point of the ridge's line.
float DigSite::AlongLine(float dx) const {
    const float half = 0.5f * length;
    return dx > half ? dx - half : (dx < -half ? dx + half : 0.0f);
}

void DigSite::Awake() {
    if (Terrain* terrain = GetComponent<Terrain>(); terrain && terrain->terrainData)
        ShapeOnto(*terrain->terrainData);
}

void DigSite::ShapeOnto(TerrainData& terrain) const {
    RaiseMound(terrain);
    PaintLayer(terrain);
}

void DigSite::RaiseMound(TerrainData& terrain) const {
    const int n = terrain.heightmapResolution();
    const Vector3 size = terrain.size();
    if (size.y <= 0.0f) return;
    const Vector3 step = terrain.heightmapScale();
    FloatArray2D heights = terrain.GetHeights(0, 0, n, n);
    const float top = height / size.y;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            heights(z, x) += top * Falloff(AlongLine(x * step.x - center.x), z * step.z - center.z, radius);
    terrain.SetHeights(0, 0, heights);
}

void DigSite::PaintLayer(TerrainData& terrain) const {
    const int n = terrain.alphamapResolution();
    const int layers = terrain.alphamapLayers();
    if (layer < 0 || layer >= layers) return;
    const Vector3 size = terrain.size();
    FloatArray3D maps = terrain.GetAlphamaps(0, 0, n, n);
    // Alpha cells are centred in their squares.
    const float cellX = size.x / static_cast<float>(n);
    const float cellZ = size.z / static_cast<float>(n);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float dx = AlongLine((static_cast<float>(x) + 0.5f) * cellX - center.x);
            const float dz = (static_cast<float>(z) + 0.5f) * cellZ - center.z;
            const float weight = Mathf::Clamp01(2.0f * Falloff(dx, dz, radius * spread));
            // The other layers give up the painted share in proportion, so the weights still sum to 1.
            for (int l = 0; l < layers; ++l)
                maps(z, x, l) *= 1.0f - weight;
            maps(z, x, layer) += weight;
        }
    }
    terrain.SetAlphamaps(0, 0, maps);
}

} // namespace gw
