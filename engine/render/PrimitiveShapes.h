#pragma once
#include "engine/render/MeshGeometry.h"
#include "engine/scene/MeshRenderer.h"

namespace gw {

// The engine's unit primitives, sized as the colliders of the same name: a cube of side 1, a
// sphere of diameter 1, a cylinder and a capsule of diameter 1 and height 2 along local y, and a
// plane 10 x 10 facing up. A transform's scale shapes them into machines.
class PrimitiveShapes {
  public:
    PrimitiveShapes() = delete;

    // Round shapes come in kDetailLevels, 0 the finest: a copy a few pixels across needs no more
    // than a few dozen triangles, and a software rasteriser pays for each one it sets up.
    static constexpr int kDetailLevels = 4;
    static MeshGeometry Build(MeshRenderer::Primitive primitive, int detail = 0);
    // How many levels the primitive has (one for the flat-faced cube and plane), and how far, in
    // metres, the outline of the unit shape at `detail` strays from a true curve: the facets'
    // sagitta. LevelOfDetail chooses a copy's level from these.
    static int Levels(MeshRenderer::Primitive primitive);
    static float DetailError(MeshRenderer::Primitive primitive, int detail);
    static MeshGeometry Cube();
    static MeshGeometry Sphere(int rings = 12, int segments = 18);
    static MeshGeometry Cylinder(int segments = 20);
    static MeshGeometry Capsule(int rings = 6, int segments = 18);
    static MeshGeometry Plane();
};

} // namespace gw
