#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/GeometryShelf.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Mat4.h"
#include "engine/render/ModelFile.h"
#include "engine/scene/Texture2D.h"

namespace gw {

class GameObject;
class MeshRenderer;
class Transform;
class World;

// The window's machine models (assets/models/*.glb) laid over the scene's box-and-cylinder
// machines: each shown object a model dresses gets the model's parts in the frames of its own
// moving children, and the renderers the model stands in for are left out. A piece may take
// something from a scene object its material names (its colour, its texture's scroll: one table
// row per kind) and show a picture our code paints. Nothing of this enters the scene, the
// physics or a headless run.
class ModelDressing {
  public:
    struct Draw {
        const GpuMesh* mesh;
        Mat4 matrix;
        Color color;
        float shine, metal;
        // A piece that shows a picture: it, and where it lies on the piece's coordinates.
        std::shared_ptr<const Texture2D> texture;
        Vector2 offset{0.0f, 0.0f}, scale{1.0f, 1.0f};
        bool landscape = false; // of a model of the scenery round the site (ModelFile)
        // The piece's far version (none: it has one) and how far, in the model's metres, its
        // outline strays from `mesh`; and what the piece hangs on, which with `mesh` names the
        // copy from frame to frame (LevelOfDetail keeps its level).
        const GpuMesh* coarse = nullptr;
        float coarseError = 0.0f;
        const void* owner = nullptr;
    };
    using WorldMatrixOf = std::function<const Mat4&(const Transform&)>;

    // Reads every model in `folder`; a model that cannot be read is said once and skipped, so
    // its machine is drawn as the scene describes it.
    void Load(const std::filesystem::path& folder);
    size_t models() const { return models_.size(); }

    // Gives `draw` what a piece takes (by the word its material gives: "paint", "scroll") from
    // the scene object `from`; false for a word no link knows.
    static bool Take(const std::string& takes, const GameObject& from, Draw& draw);

    // This frame's parts, and the renderers they replace.
    void Collect(const World& world, const WorldMatrixOf& worldMatrix, std::vector<Draw>& draws,
                 std::unordered_set<const MeshRenderer*>& replaced) const;

  private:
    struct Piece {
        std::shared_ptr<const GpuMesh> mesh, coarse;
        Color color;
        float shine, metal;
        std::string linkedTo;
        int link = -1; // the row of what it takes from `linkedTo`; -1 for nothing
        std::shared_ptr<const Texture2D> texture;
    };
    struct Part {
        ModelFile::Part file; // without its geometry
        std::vector<Piece> pieces;
        float coarseError = 0.0f;
    };
    struct Model {
        std::vector<std::string> replaces;
        bool landscape = false;
        std::vector<Part> parts;
        // The objects its parts hang on: an object of the dressed name without them is another
        // thing of that name (the flatbed's "Truck" collider is no dump truck), left undressed.
        std::vector<std::string> needs;
    };
    std::vector<std::unique_ptr<Model>> models_;
    GeometryShelf<GpuMesh> meshes_;
    std::unordered_map<std::string, const Model*> byName_;
};

} // namespace gw
