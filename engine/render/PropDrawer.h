#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Mat4.h"

namespace gw {

class Frustum;
class GlProgram;

// Copies of small models that are no objects of the scene (site props, effects): placed by the
// window, drawn instanced in the scene's light, never in its physics or a headless run. A site
// file lists placements: {"props": [{"prop": NAME, "at": [x, y, z], "yaw": deg, "scale": [x, y, z]}]}.
class PropDrawer {
  public:
    struct Placement {
        std::string prop;
        Mat4 matrix;
        // Multiplies the model's colours; an alpha below 1 draws the copy see-through (puffs, glows).
        Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // Reads every model in `folder`, each named after its file; one that cannot be read is said
    // once and left out.
    void Load(const std::filesystem::path& folder);
    bool Has(const std::string& prop) const { return props_.count(prop) != 0; }
    size_t models() const { return props_.size(); }

    // Appends a site file's placements; false, with the reason, when it cannot be read.
    static bool ReadSite(const std::filesystem::path& file, std::vector<Placement>& out, std::string& error);

    // What stays until it is replaced (the site), and what is drawn in the next frame only.
    std::vector<Placement>& site() {
        ++siteRevision_;
        return site_;
    }
    // Moves on whenever the site may have changed: the sun's still layer is drawn again then.
    std::uint64_t siteRevision() const { return siteRevision_; }
    std::vector<Placement>& frame() { return frame_; }

    // Gathers what the view (drawn `lines` pixels high) sees and uploads it, each copy at the level
    // of detail its size needs (LevelOfDetail); then the solid copies, and after the scene's own
    // see-through objects, the see-through ones. A lit object program must be in use.
    void Collect(const Frustum& view, Vector3 eye, int lines);
    void DrawSolid() const;
    void DrawSeeThrough() const;
    // The site's solid props that stand up from the ground (not the flat road and yard strips)
    // and that the sun's map `sun` sees, gathered and uploaded at their far versions; then their
    // depth, for the map's still layer. The depth program must be in use.
    void CollectCasters(const Frustum& sun);
    void DrawCasters() const;
    // Instanced calls of the last frame: one per model piece seen, whatever the number of copies.
    size_t drawCalls() const { return solid_.size() + seeThrough_.size(); }
    size_t casterCalls() const { return casters_.size(); }
    size_t drawnCopies() const { return copies_; }

  private:
    struct Piece {
        std::unique_ptr<GpuMesh> mesh;
        Color color;
        float shine, metal;
        size_t order;                    // in loading order: batches go out the same way on every run
        std::unique_ptr<GpuMesh> coarse; // the far version, or none
        size_t coarseOrder = 0;
    };
    struct Model {
        std::vector<Piece> pieces;
        float coarseError = 0.0f; // how far the far versions stray, metres (ModelFile)
        Vector3 centre;           // of the sphere holding every piece, in the model's frame
        float radius = 0.0f;
        bool casts = false; // stands taller than a strip laid on the ground
    };
    struct Batch {
        const GpuMesh* mesh;
        size_t first, count;
    };
    struct Pending {
        const GpuMesh* mesh;
        size_t order;
        GpuMesh::Instance instance;
        float distance;
    };
    // Copies `view` sees, on `lines` (0: the sun's map, which takes the far versions); `castersOnly`
    // keeps the solid ones of models that cast shadows; `levels`, when given, holds each copy's
    // level from frame to frame.
    void Gather(const std::vector<Placement>& placements, const Frustum& view, Vector3 eye, int lines,
                bool castersOnly, std::vector<int>* levels);
    // One batch per run of one mesh in `pending`, its copies appended to `instances`.
    static void Group(const std::vector<Pending>& pending, std::vector<Batch>& batches,
                      std::vector<GpuMesh::Instance>& instances);

    std::map<std::string, Model> props_;
    std::vector<Placement> site_, frame_;
    std::vector<int> siteLevels_;
    std::uint64_t levelsRevision_ = ~std::uint64_t{0};
    std::vector<Pending> solidPending_, clearPending_;
    std::vector<GpuMesh::Instance> instances_, casterInstances_;
    std::vector<Batch> solid_, seeThrough_, casters_;
    size_t copies_ = 0;
    size_t pieces_ = 0;
    std::uint64_t siteRevision_ = 0;
    GLuint buffer_ = 0;
    GLuint casterBuffer_ = 0;
};

} // namespace gw
