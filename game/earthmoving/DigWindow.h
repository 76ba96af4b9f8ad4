#pragma once
#include "engine/math/Vector3.h"

namespace gw {

class TerrainData;

// One dig: a square of height cells around a terrain-local point set to the centre's height plus
// `incdec` (a fraction of the terrain's height), with `smooth` rings stepping down towards the
// rim. Integer steps truncate exactly as the digging rules are written, so the patch a bucket
// leaves is the same on every machine.
//
// The origin is clamped into 0..resolution. A window reaching past the far edge of the map is
// cut at the edge: only the cells inside are written, the centre height is read from the nearest
// cell inside, and a window left with nothing inside writes nothing.
class DigWindow {
  public:
    DigWindow(Vector3 point, Vector3 terrainSize, int xResolution, int zResolution, int lenx, int lenz,
              int smooth);

    // Reads, reshapes and writes back the window; false when nothing was inside the map.
    bool Apply(TerrainData& terrain, float incdec) const;

    // The window before cutting (cells), its origin and how much of it lies inside the map.
    int lengthX() const { return lengthX_; }
    int lengthZ() const { return lengthZ_; }
    int originX() const { return originX_; }
    int originZ() const { return originZ_; }
    int insideX() const { return insideX_; }
    int insideZ() const { return insideZ_; }

  private:
    static int Origin(int centre, int length, int resolution);

    int smooth_;
    int lengthX_;
    int lengthZ_;
    int originX_;
    int originZ_;
    int insideX_;
    int insideZ_;
};

} // namespace gw
