/*
 * Start finds a terrain in the world and caches its height-map resolution; each trigger entry then
 * converts this object's own position to a height-map cell and overwrites the height there. The
 * position of the other collider plays no part.
 */
#include "game/earthmoving/terrainEdit.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/Terrain.h"

namespace gw {

void terrainEdit::Start() {
    terr = World::Current().FindObjectOfType<Terrain>();
    if (!terr || !terr->terrainData) return;
    hmWidth = terr->terrainData->heightmapResolution();
    hmHeight = terr->terrainData->heightmapResolution();
}

void terrainEdit::OnTriggerEnter(Collider& other) {
    Debug::Log(other.gameObject()->name + " hit to tarrain");
    desiredHeight = 0.018f;
    if (!terr || !terr->terrainData) return;
    TerrainData& data = *terr->terrainData;
    const Vector3 own = transform()->position();
    const Vector3 corner = terr->GetPosition();
    // Offset from the terrain's corner, as a share of its size, times the resolution: 50 units
    // along a 200-unit side with 513 samples gives 128.25, cut to cell 128.
    posXInTerrain = static_cast<int>(((own.x - corner.x) / data.size().x) * static_cast<float>(hmWidth));
    posYInTerrain = static_cast<int>(((own.z - corner.z) / data.size().z) * static_cast<float>(hmHeight));
    // With size 1 the integer half is 0, so the block is exactly the cell found above.
    const int x = posXInTerrain - size / 2;
    const int y = posYInTerrain - size / 2;
    FloatArray2D heights = data.GetHeights(x, y, size, size);
    if (heights.empty()) return;
    for (int row = 0; row < heights.rows(); ++row)
        for (int column = 0; column < heights.columns(); ++column)
            heights(row, column) = desiredHeight;
    data.SetHeights(x, y, heights);
}

GW_COMPONENT(terrainEdit) {
    t.field("terr", &terrainEdit::terr).field("desiredHeight", &terrainEdit::desiredHeight);
}

} // namespace gw
