/*
 * Lowers a block of the play area's heightmap under this terrain and later writes the saved block
 * back. Start and OnEnable lead to Sink, OnDisable to Raise, and sunk_ pairs the two so that the
 * saved heights are always the ones from before the lowering.
 */
#include "game/earthmoving/GroundBeneath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/terrain/TerrainData.h"

namespace gw {

GW_COMPONENT(GroundBeneath) {
    t.field("ground", &GroundBeneath::ground);
}

// The play area is built in its own Awake, which may come after this terrain is first shown.
void GroundBeneath::Start() {
    started_ = true;
    Sink();
}

void GroundBeneath::OnEnable() {
    // Enabling before Start is ignored; from then on, showing the terrain again sinks the ground
    // again.
    if (started_) Sink();
}

void GroundBeneath::OnDisable() {
    Raise();
}

void GroundBeneath::Sink() {
    const Terrain* site = GetComponent<Terrain>();
    TerrainData* below = ground ? ground->terrainData.get() : nullptr;
    // A second Sink without a Raise would save the lowered heights as the originals. The height
    // check protects the division for level below.
    if (sunk_ || !site || !site->terrainData || !below || below->size().y <= 0.0f) return;
    const Vector3 step = below->heightmapScale();
    const Vector3 origin = ground->GetPosition();
    const Vector3 corner = site->GetPosition() - origin;
    const Vector3 size = site->terrainData->size();
    const int n = below->heightmapResolution();
    // A sample's triangles reach one cell either way: keep them all inside the site.
    const int x0 = std::max(0, static_cast<int>(std::ceil(corner.x / step.x)) + 1);
    // With cells of 2, a corner at 5 and a size of 20, the first sample is 3 + 1 = 4 and the last
    // 12 - 1 = 11; their outer neighbours lie at 6 and 24, inside 5 to 25.
    const int z0 = std::max(0, static_cast<int>(std::ceil(corner.z / step.z)) + 1);
    const int x1 = std::min(n - 1, static_cast<int>(std::floor((corner.x + size.x) / step.x)) - 1);
    const int z1 = std::min(n - 1, static_cast<int>(std::floor((corner.z + size.z) / step.z)) - 1);
    if (x1 < x0 || z1 < z0) return;
    x0_ = x0;
    z0_ = z0;
    saved_ = below->GetHeights(x0, z0, x1 - x0 + 1, z1 - z0 + 1);
    FloatArray2D floor = saved_;
    // Heights are stored as a share of the terrain's full height: a floor 3 above the origin of a
    // terrain 60 high is 0.05. Samples already lower stay as they are.
    const float level = Mathf::Clamp01(corner.y / below->size().y);
    for (int z = 0; z < floor.rows(); ++z)
        for (int x = 0; x < floor.columns(); ++x)
            floor(z, x) = std::min(floor(z, x), level);
    below->SetHeights(x0, z0, floor);
    sunk_ = true;
}

void GroundBeneath::Raise() {
    TerrainData* below = ground ? ground->terrainData.get() : nullptr;
    if (!sunk_ || !below) return;
    // The block goes back to the corner remembered by Sink, replacing any heights written there in
    // between.
    below->SetHeights(x0_, z0_, saved_);
    sunk_ = false;
}

} // namespace gw
