#pragma once
#include "engine/core/Component.h"
#include "engine/scene/Mesh.h"

namespace gw {

// The mesh an object is made of (its triangles, normals and texture coordinates).
class MeshFilter : public Component {
  public:
    Mesh mesh;
};

} // namespace gw
