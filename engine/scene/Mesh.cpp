/*
 * Reads a mesh from scene JSON and describes it as text. FromJson fills a local Mesh list by list,
 * lets Valid judge the whole and only then moves it to the caller, so a throw leaves `out` as it
 * was. FromText refuses every script value, and ToText gives counts only.
 */
#include "engine/scene/Mesh.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace gw {

bool Mesh::Valid() const {
    // Empty normals or uv mean none given; otherwise there must be exactly one per vertex.
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    for (const auto& triangles : subMeshes) {
        if (triangles.size() % 3 != 0) return false;
        // Indices are signed, so the sign is tested before the cast to size_t.
        for (int index : triangles)
            if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;
    }
    return true;
}

void FieldCodec<Mesh>::FromJson(const nlohmann::json& j, Mesh& out, const IdLookup& ids) {
    if (!j.is_object()) throw DataError{"expected a mesh object", ""};
    Mesh m;
    if (j.contains("vertices")) FieldCodec<std::vector<Vector3>>::FromJson(j["vertices"], m.vertices, ids);
    if (j.contains("normals")) FieldCodec<std::vector<Vector3>>::FromJson(j["normals"], m.normals, ids);
    if (j.contains("uv")) FieldCodec<std::vector<Vector2>>::FromJson(j["uv"], m.uv, ids);
    if (j.contains("subMeshes")) {
        if (!j["subMeshes"].is_array()) throw DataError{"expected an array of index lists", "/subMeshes"};
        for (size_t s = 0; s < j["subMeshes"].size(); ++s) {
            m.subMeshes.emplace_back();
            FieldCodec<std::vector<int>>::FromJson(j["subMeshes"][s], m.subMeshes.back(), ids);
        }
    }
    if (!m.Valid()) throw DataError{"vertex indices out of range, partial triangles or mismatched lists", ""};
    out = std::move(m);
}

bool FieldCodec<Mesh>::FromText(std::string_view, Mesh&, const TextLookup&, std::string& error) {
    error = "meshes cannot be set from a script";
    return false;
}

std::string FieldCodec<Mesh>::ToText(const Mesh& v) {
    // Index lists of 6 and 3 entries give 2 + 1 = 3 triangles.
    size_t triangles = 0;
    for (const auto& s : v.subMeshes)
        triangles += s.size() / 3;
    return std::to_string(v.vertices.size()) + " vertices, " + std::to_string(triangles) + " triangles";
}

} // namespace gw
