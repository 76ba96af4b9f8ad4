#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Mat4.h"
#include "engine/render/ModelDressing.h"
#include "engine/render/SurfaceTextures.h"

namespace gw {

class Frustum;
class MeshRenderer;
class Transform;
class World;

// Draws every shown MeshRenderer: its primitive or named mesh, shaped by its transform, in its
// colour. Copies of one mesh go out in one instanced call; see-through ones are drawn after the
// solid ones, furthest first. Surfaces that show a picture (painted or scrolled: see
// SurfaceTextures) are one call each, after the solid batches.
class ObjectRenderer {
  public:
    // `meshFolder` holds the named meshes (NAME.obj), `modelFolder` the machine models (.glb).
    bool Init(std::filesystem::path meshFolder, const std::filesystem::path& modelFolder, std::string& error);

    // Gathers this frame's instances, culled against what the camera (and the sun's map) sees;
    // `lines` is the height in pixels the view is drawn at, which the round shapes' detail follows.
    void Collect(const World& world, const Frustum& view, Vector3 eye, int lines);
    // The solid instances but the landscape, the landscape (the hills and tree belt round the
    // site, drawn after the ground so the ground in front hides them unshaded), and the
    // see-through ones; the lighting uniforms are the caller's.
    void DrawSolid();
    void DrawLandscape();
    void DrawSeeThrough();
    // Depth of the shadow casters, for the sun's map.
    void DrawCasters();
    size_t drawnInstances() const { return instances_.size(); }
    // Changes whenever a shadow caster appears, goes or moves: the sun's map is redrawn then only.
    std::uint64_t casterSignature() const { return casterSignature_; }

    GlProgram& program() { return program_; }
    GlProgram& shadowProgram() { return shadowProgram_; }
    // Lit per vertex, for the landscape and the props; `uShadowed` says whether the sun's map
    // reaches what it draws.
    GlProgram& vertexLitProgram() { return vertexLitProgram_; }
    GlProgram& landscapeProgram() { return landscapeProgram_; } // the same, never in the sun's map

  private:
    struct Batch {
        const GpuMesh* mesh;
        size_t first;
        size_t shadowOnly;      // casters out of view, drawn into the sun's map only
        size_t casters;         // seen casters, after the shadow-only ones
        size_t seen;            // seen instances, casters first
        bool landscape;         // far round the site, never in the sun's map
        std::uint64_t clusters; // of the mesh the seen instances show (GpuMesh::Draw)
        const GpuMesh* caster;  // the mesh, or a coarser one, for the sun's map
    };
    // What a copy is drawn with: its mesh at the level of detail its size on the view needs, the
    // mesh for the sun's map (coarse: a shadow shows no chamfer), and whether it is too small to
    // draw at all.
    struct Chosen {
        const GpuMesh* mesh;
        const GpuMesh* caster;
        bool hidden;
    };
    // For a renderer (its transform's largest axis `scale`, `distance` from the eye, on a view of
    // `lines`): a round primitive at its level, or its named mesh.
    Chosen MeshFor(const MeshRenderer& renderer, float scale, float distance, int lines);
    const GpuMesh& NamedMesh(const std::string& name);
    // The level `copy` takes now, from the one it had (LevelOfDetail).
    int LevelFor(const void* copy, const void* part, const float* errors, int levels, float radius,
                 float distance, int lines);
    const Mat4& WorldMatrix(const Transform& t);

    GlProgram program_;
    GlProgram shadowProgram_;
    GlProgram vertexLitProgram_;
    GlProgram landscapeProgram_;
    std::filesystem::path meshFolder_;
    std::vector<std::unique_ptr<GpuMesh>> primitives_; // every primitive at each level of detail
    std::map<std::string, std::unique_ptr<GpuMesh>> named_;
    std::unordered_map<const Transform*, Mat4> worldCache_;
    // The level each copy was drawn at last frame, by what it is and what it hangs on.
    struct CopyHash {
        size_t operator()(const std::pair<const void*, const void*>& k) const {
            return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
        }
    };
    std::unordered_map<std::pair<const void*, const void*>, int, CopyHash> levels_;
    ModelDressing dressing_;
    std::vector<ModelDressing::Draw> dressed_;
    std::unordered_set<const MeshRenderer*> replaced_;
    std::unique_ptr<SurfaceTextures> surfaces_;
    SceneSurfaces sceneSurfaces_;
    std::vector<SceneSurfaces::Found> found_;
    std::vector<GpuMesh::Instance> instances_;
    std::vector<Batch> solid_;
    std::vector<Batch> seeThrough_;
    GLuint instanceBuffer_ = 0;
    std::uint64_t casterSignature_ = 0;
};

} // namespace gw
