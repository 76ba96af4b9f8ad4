#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace gw {

class TerrainData;

// A mound of loose earth authored onto the terrain on the same object, with its own texture
// layer painted over it, so a dig site reads as dirt among the grass. Given a length it is a ridge
// along the terrain's x axis instead, and a negative height cuts a trench. It shapes the terrain once,
// at creation, after the terrain has built its maps; the shaped ground is what the mission keeps
// a copy of and restores. Put it after the Terrain component; several may share one terrain.
class DigSite : public Component {
  public:
    Vector3 center;      // terrain-local metres; y is not used
    float radius = 4.0f; // metres to where the mound meets the ground
    float height = 1.5f; // metres above the ground at the centre
    int layer = 1;       // texture layer painted over the mound
    float spread = 1.3f; // the painted patch reaches this many radii
    float length = 0.0f; // metres along x between the rounded ends; 0 for a round mound

    void Awake() override;

    // Shapes `terrain` as this site describes (for terrains made in code).
    void ShapeOnto(TerrainData& terrain) const;

  private:
    float AlongLine(float dx) const;
    void RaiseMound(TerrainData& terrain) const;
    void PaintLayer(TerrainData& terrain) const;
};

} // namespace gw
