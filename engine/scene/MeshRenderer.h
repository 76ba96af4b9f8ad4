#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace gw {

// What a renderer draws for an object: a unit primitive shaped by the transform's scale, or a
// named mesh, in a flat colour.
class MeshRenderer : public Component {
  public:
    enum class Primitive { Cube = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4, Mesh = 5 };

    Primitive primitive = Primitive::Cube;
    std::string mesh; // for Primitive::Mesh: a mesh under assets/meshes
    Color color = Color::gray();
    bool castShadows = true;
};

} // namespace gw
