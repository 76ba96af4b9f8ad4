/*
 * Gives a terrain its data and answers height queries in world space. Awake fills terrainData
 * once, from a raw file if one is named and usable, otherwise from the generator. SampleHeight
 * then turns a world point into an offset from the object's position and leaves the surface maths
 * to TerrainData.
 */
#include "engine/terrain/Terrain.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/terrain/TerrainSource.h"

namespace gw {

GW_COMPONENT(Terrain) {
    t.field("drawHeightmap", &Terrain::drawHeightmap)
        .field("heightmapFile", &Terrain::heightmapFile)
        .field("heightmapResolution", &Terrain::heightmapResolution)
        .field("size", &Terrain::size)
        .field("seed", &Terrain::seed)
        .field("amplitude", &Terrain::amplitude)
        .field("baseHeight", &Terrain::baseHeight)
        .field("featureSize", &Terrain::featureSize)
        .field("alphamapResolution", &Terrain::alphamapResolution)
        .field("alphamapLayers", &Terrain::alphamapLayers);
}

void Terrain::Awake() {
    // Data handed over by code before Awake wins, and the scene's description is then ignored.
    if (terrainData) return;
    if (!heightmapFile.empty()) {
        // The assets folder is the one that holds streaming/; the file must stay inside it, links
        // included, since scene data names it.
        std::string error;
        if (const auto file =
                FileInside(Application::streamingAssetsPath().parent_path(), heightmapFile, error))
            terrainData = TerrainSource::ReadRaw16(*file, heightmapResolution, size, alphamapResolution,
                                                   alphamapLayers, error);
        // Still null when the path was refused or the read failed; both cases fall through to
        // Generate.
        if (terrainData) return;
        Debug::Log("Terrain: " + error + "; generating the terrain instead");
    }
    terrainData = TerrainSource::Generate(heightmapResolution, size, alphamapResolution, alphamapLayers, seed,
                                          amplitude, baseHeight, featureSize);
}

Vector3 Terrain::GetPosition() const {
    return transform()->position();
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
    if (!terrainData) return 0.0f;
    // With the terrain at x = 50, a point at x = 60 becomes 10 metres from the corner. The y
    // difference is not used.
    const Vector3 local = worldPosition - GetPosition();
    return terrainData->SurfaceHeight(local.x, local.z);
}

} // namespace gw
