#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/MeshGeometry.h"

namespace gw {

// Reads a mesh for MeshRenderer's named meshes: the Wavefront OBJ subset of vertex positions,
// optional vertex normals and polygon faces (fanned into triangles). A face without normals gets
// its own flat one. Nothing (and the reason) when the file is missing or malformed.
class ObjMeshReader {
  public:
    static std::optional<MeshGeometry> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<MeshGeometry> Parse(const std::string& text, std::string& error);
};

} // namespace gw
