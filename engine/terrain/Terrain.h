#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/terrain/TerrainData.h"

namespace gw {

// A terrain placed at its object's world position (the terrain ignores its object's rotation and
// scale). Drawing follows `enabled` and `drawHeightmap`; the collider is a separate
// TerrainCollider on the same object, which reads the same data.
//
// Code may hand it data (`terrainData`). Otherwise Awake builds the data from the scene's
// description:
//   "heightmapFile": a path below the assets folder (the folder holding streaming/) of raw
//       16-bit little-endian samples, heightmapResolution x heightmapResolution, row by row from
//       z = 0; 0 is the bottom, 65535 the top of the terrain;
//   or, when the path is empty, generated heights: baseHeight + amplitude * noise, fractions of
//       size.y, from smooth noise whose hills are about `featureSize` metres apart, placed by
//       `seed` (the same seed always gives the same terrain);
//   "heightmapResolution", "size" (x, height, z in metres), "alphamapResolution",
//   "alphamapLayers" (the first layer starts at full weight).
class Terrain : public Component {
  public:
    std::shared_ptr<TerrainData> terrainData;
    bool drawHeightmap = true;

    std::string heightmapFile;
    int heightmapResolution = 129;
    Vector3 size{100.0f, 30.0f, 100.0f};
    int seed = 0;
    float amplitude = 0.0f;
    float baseHeight = 0.0f;
    float featureSize = 50.0f;
    int alphamapResolution = 64;
    int alphamapLayers = 1;

    void Awake() override;

    // The surface height in metres above the terrain's own position at a world point's x and z
    // (clamped onto the terrain), as the collider has it.
    float SampleHeight(Vector3 worldPosition) const;
    Vector3 GetPosition() const;
    // Whether a renderer should draw it now.
    bool isDrawn() const { return drawHeightmap && isActiveAndEnabled() && terrainData; }
};

} // namespace gw
