#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Mat4.h"
#include "engine/render/ModelFile.h"

namespace gw {

class MeshRenderer;
class Transform;
class World;

// The window's machine models (assets/models/*.glb) laid over the scene's box-and-cylinder
// machines: each shown object a model dresses gets the model's parts in the frames of its own
// moving children, and the renderers the model stands in for are left out. Nothing of this
// enters the scene, the physics or a headless run.
class ModelDressing {
  public:
    struct Draw {
        const GpuMesh* mesh;
        Mat4 matrix;
        Color color;
        float shine, metal;
    };
    using WorldMatrixOf = std::function<const Mat4&(const Transform&)>;

    // Reads every model in `folder`; a model that cannot be read is said once and skipped, so
    // its machine is drawn as the scene describes it.
    void Load(const std::filesystem::path& folder);
    size_t models() const { return models_.size(); }

    // This frame's parts, and the renderers they replace.
    void Collect(const World& world, const WorldMatrixOf& worldMatrix, std::vector<Draw>& draws,
                 std::unordered_set<const MeshRenderer*>& replaced) const;

  private:
    struct Piece {
        std::unique_ptr<GpuMesh> mesh;
        Color color;
        float shine, metal;
        std::string paintFrom;
    };
    struct Part {
        ModelFile::Part file; // without its geometry
        std::vector<Piece> pieces;
    };
    struct Model {
        std::vector<std::string> replaces;
        std::vector<Part> parts;
    };
    std::vector<std::unique_ptr<Model>> models_;
    std::unordered_map<std::string, const Model*> byName_;
};

} // namespace gw
