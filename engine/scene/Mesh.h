#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldTypes.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace gw {

// Triangles in an object's local space, in sub-meshes (one per material), with a normal and a
// texture coordinate for every vertex.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::vector<int>> subMeshes; // three vertex indices per triangle

    // Every index in range and every sub-mesh made of whole triangles.
    bool Valid() const;
};

// Scene data: {"vertices": [[x, y, z]...], "normals": [...], "uv": [[u, v]...],
// "subMeshes": [[i, j, k, ...], ...]}.
template <> struct FieldCodec<Mesh> {
    static void FromJson(const nlohmann::json& j, Mesh& out, const IdLookup&);
    static bool FromText(std::string_view, Mesh&, const TextLookup&, std::string& error);
    static std::string ToText(const Mesh& v);
};

} // namespace gw
