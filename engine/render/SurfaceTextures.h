#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshGeometry.h"
#include "engine/scene/Texture2D.h"

namespace gw {

class GlProgram;
class MeshFilter;
class Transform;
class World;
struct Mesh;

// What surface textures need of the GPU, apart from the bookkeeping so that can be checked
// without a display.
class SurfaceGpu {
  public:
    virtual ~SurfaceGpu() = default;
    virtual unsigned Create(int width, int height) = 0;
    virtual void Destroy(unsigned texture) = 0;
    // `bytes` hold `block`'s texels: red, green, blue, alpha, rows from the bottom.
    virtual void Upload(unsigned texture, Texture2D::Rect block, const std::vector<std::uint8_t>& bytes) = 0;
    // Before one textured draw: its texture, and the offset and scale its coordinates take.
    virtual void Use(unsigned texture, Vector2 offset, Vector2 scale) = 0;
    // After the textured draws: the surfaces drawn next show no picture.
    virtual void Done() = 0;
};

// The GPU side in OpenGL. Textured surfaces have a program of their own (the object shader
// built with TEXTURED), so the plain one pays nothing for them: the first Use of a frame switches
// to it and copies the light, fog and shadow settings the caller gave the plain `lit` program,
// and Done switches back. Textures sit on unit 4.
class GlSurfaceGpu : public SurfaceGpu {
  public:
    // Nothing, and the compiler's reason, when the textured program cannot be built.
    static std::unique_ptr<GlSurfaceGpu> Make(GlProgram& lit, std::string& error);
    ~GlSurfaceGpu() override;
    unsigned Create(int width, int height) override;
    void Destroy(unsigned texture) override;
    void Upload(unsigned texture, Texture2D::Rect block, const std::vector<std::uint8_t>& bytes) override;
    void Use(unsigned texture, Vector2 offset, Vector2 scale) override;
    void Done() override;

  private:
    struct Shared {
        GLint from, to;
        GLenum type;
    };
    GlSurfaceGpu(GlProgram& lit, std::unique_ptr<GlProgram> textured);
    void CopyLight();

    GlProgram& lit_;
    std::unique_ptr<GlProgram> textured_;
    std::vector<Shared> shared_; // the uniforms both programs have
    bool active_ = false;
};

// Painted and scrolled surfaces: the Texture2Ds the game writes, kept on the GPU and copied
// again only when their revision moves (just the block the last change wrote, when the copy is
// one revision behind), and this frame's textured parts, each one draw with its texture bound
// and its material's offset and scale.
class SurfaceTextures {
  public:
    struct Surface {
        const GpuMesh* mesh;
        size_t instance; // in the caller's instance buffer
        std::shared_ptr<const Texture2D> texture;
        Vector2 offset;
        Vector2 scale;
        bool seen;  // false: it only throws a shadow into the view
        bool casts; // drawn into the sun's map
    };

    explicit SurfaceTextures(std::unique_ptr<SurfaceGpu> gpu);
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    // Starts a frame: last frame's surfaces go, and the copies of textures nobody holds any more.
    void Clear();
    void Add(Surface surface) { surfaces_.push_back(std::move(surface)); }
    const std::vector<Surface>& surfaces() const { return surfaces_; }

    // Every seen surface with its texture, brought up to date first; `draw` makes its one call.
    void Draw(const std::function<void(const Surface&)>& draw);
    // The GPU copy of `texture`, copied first when it changed since it was last asked for.
    unsigned Sync(const std::shared_ptr<const Texture2D>& texture);

  private:
    struct Copy {
        std::weak_ptr<const Texture2D> source;
        unsigned id = 0;
        int width = 0, height = 0;
        std::uint64_t revision = 0;
    };
    std::unique_ptr<SurfaceGpu> gpu_;
    std::unordered_map<const Texture2D*, Copy> copies_;
    std::vector<Surface> surfaces_;
    std::vector<std::uint8_t> bytes_;
};

// The scene's own textured meshes: a MeshFilter whose shown material has a main texture, on an
// object without a MeshRenderer (the site board the driving camera paints on). Drawn on both
// faces, so a mark shows from whichever side it was put on.
class SceneSurfaces {
  public:
    struct Found {
        const GpuMesh* mesh;
        const Transform* transform;
        std::shared_ptr<const Texture2D> texture;
        Color color;
        Vector2 offset, scale;
    };
    // This frame's surfaces; a mesh is uploaded again only when its triangles change.
    void Collect(const World& world, std::vector<Found>& out);
    // The mesh's first sub-mesh with its texture coordinates, each triangle also turned to face
    // the other way.
    static MeshGeometry TwoSided(const Mesh& mesh);

  private:
    struct Built {
        std::uint64_t signature;
        std::unique_ptr<GpuMesh> mesh;
    };
    std::unordered_map<const MeshFilter*, Built> built_;
};

} // namespace gw
