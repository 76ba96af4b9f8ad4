/*
 * Draws surfaces whose pictures can change at run time, and finds such surfaces in the scene. One
 * part owns the OpenGL program and textures; a second keeps a GPU copy per Texture2D, matched by
 * revision, and draws the frame's queued surfaces; a third walks the world for textured meshes and
 * builds two-sided geometry for them. In a frame, Clear comes first, surfaces are added, and Draw
 * then syncs each seen one, switches to the textured program on the first and hands back to the
 * plain program at the end.
 */
#include "engine/render/SurfaceTextures.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshMaterials.h"
#include "engine/scene/MeshRenderer.h"

namespace gw {

namespace {
constexpr int kSurfaceUnit = 4; // 0-2 are the terrain's, 3 the sun's map
} // namespace

std::unique_ptr<GlSurfaceGpu> GlSurfaceGpu::Make(GlProgram& lit, std::string& error) {
    auto textured = std::make_unique<GlProgram>();
    if (!textured->Build(
            {shaders::kTexturedDefine, shaders::kFog, shaders::kInstanceInputs, shaders::kObjectVertex},
            {shaders::kTexturedDefine, shaders::kLighting, shaders::kObjectFragment}, error))
        return nullptr;
    // The constructor is private, so make_unique cannot reach it. By now the program is built,
    // which the constructor relies on when it looks up uniforms.
    return std::unique_ptr<GlSurfaceGpu>(new GlSurfaceGpu(lit, std::move(textured)));
}

GlSurfaceGpu::GlSurfaceGpu(GlProgram& lit, std::unique_ptr<GlProgram> textured)
    : lit_(lit), textured_(std::move(textured)) {
    GLint count = 0;
    glGetProgramiv(lit_.id(), GL_ACTIVE_UNIFORMS, &count);
    // Pairs up the uniforms both programs have, by name, so CopyLight needs no lookups per frame.
    // Arrays (size above 1) and names the textured program lacks are left out.
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(lit_.id(), static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        const GLint to = glGetUniformLocation(textured_->id(), name);
        if (size == 1 && to >= 0) shared_.push_back({glGetUniformLocation(lit_.id(), name), to, type});
    }
    textured_->Use();
    textured_->Set("uSurfaceTexture", kSurfaceUnit);
    // Setting the sampler needed the textured program bound; the plain one is left bound
    // afterwards.
    lit_.Use();
}

// Defined here because the header only forward-declares GlProgram, and unique_ptr needs the whole
// type to delete it.
GlSurfaceGpu::~GlSurfaceGpu() = default;

// Reads come from the plain program by id, but glUniform writes to whichever program is bound, so
// the textured one must be in use before this runs.
void GlSurfaceGpu::CopyLight() {
    for (const Shared& u : shared_) {
        float f[16] = {};
        GLint n[1] = {};
        switch (u.type) {
        case GL_FLOAT:
            glGetUniformfv(lit_.id(), u.from, f);
            glUniform1f(u.to, f[0]);
            break;
        case GL_FLOAT_VEC3:
            glGetUniformfv(lit_.id(), u.from, f);
            glUniform3fv(u.to, 1, f);
            break;
        case GL_FLOAT_VEC4:
            glGetUniformfv(lit_.id(), u.from, f);
            glUniform4fv(u.to, 1, f);
            break;
        case GL_FLOAT_MAT4:
            glGetUniformfv(lit_.id(), u.from, f);
            glUniformMatrix4fv(u.to, 1, GL_FALSE, f);
            break;
        default: // ints and samplers
            glGetUniformiv(lit_.id(), u.from, n);
            glUniform1i(u.to, n[0]);
            break;
        }
    }
}

unsigned GlSurfaceGpu::Create(int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Only storage for level 0 is made here. The mipmapping filter below needs the smaller levels
    // too, and Upload generates those.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating lets an offset scroll past 1, or a scale tile the picture, without smearing the
    // edge texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

void GlSurfaceGpu::Destroy(unsigned texture) {
    const GLuint id = texture;
    glDeleteTextures(1, &id);
}

void GlSurfaceGpu::Upload(unsigned texture, Texture2D::Rect block, const std::vector<std::uint8_t>& bytes) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The textures are small (a board, a strip of pads): their smaller levels cost nothing.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlSurfaceGpu::Use(unsigned texture, Vector2 offset, Vector2 scale) {
    // The light is copied once per run of draws, so the caller's settings must be in the plain
    // program before the first Use; later changes wait until after Done.
    if (!active_) {
        textured_->Use();
        CopyLight();
        active_ = true;
    }
    glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Create and Upload bind on whichever unit is active; going back to unit 0 keeps them from
    // replacing the picture on the surface unit.
    glActiveTexture(GL_TEXTURE0);
    glUniform4f(textured_->Uniform("uTextureTransform"), offset.x, offset.y, scale.x, scale.y);
}

void GlSurfaceGpu::Done() {
    lit_.Use();
    active_ = false;
}

SurfaceTextures::SurfaceTextures(std::unique_ptr<SurfaceGpu> gpu) : gpu_(std::move(gpu)) {}

SurfaceTextures::~SurfaceTextures() {
    for (auto& [source, copy] : copies_)
        gpu_->Destroy(copy.id);
}

void SurfaceTextures::Clear() {
    // The surfaces hold shared pointers to their textures, so they must go first, or a texture
    // held only by last frame's list would not count as expired below.
    surfaces_.clear();
    for (auto it = copies_.begin(); it != copies_.end();)
        if (it->second.source.expired()) {
            gpu_->Destroy(it->second.id);
            it = copies_.erase(it);
        } else {
            ++it;
        }
}

unsigned SurfaceTextures::Sync(const std::shared_ptr<const Texture2D>& texture) {
    const Texture2D& t = *texture;
    Copy& copy = copies_[&t];
    // A texture made where a forgotten one lived is not that one's copy.
    const bool same =
        copy.id != 0 && !copy.source.owner_before(texture) && !texture.owner_before(copy.source);
    if (same && copy.revision == t.revision()) return copy.id;
    Texture2D::Rect block{0, 0, t.width(), t.height()};
    // With the copy at revision 4 and the texture at 5, the last change is all that is missing. At
    // 6 an earlier change was missed as well, so the whole picture goes up.
    if (same && copy.revision + 1 == t.revision()) block = t.lastChange();
    if (!same) {
        // A new texture of the same size takes over the old GPU storage, and its full block
        // overwrites every texel.
        if (copy.id == 0 || copy.width != t.width() || copy.height != t.height()) {
            if (copy.id != 0) gpu_->Destroy(copy.id);
            copy.id = gpu_->Create(t.width(), t.height());
            copy.width = t.width();
            copy.height = t.height();
        }
        copy.source = texture;
    }
    copy.revision = t.revision();
    if (!block.empty()) {
        t.CopyBytes(block, bytes_);
        gpu_->Upload(copy.id, block, bytes_);
    }
    return copy.id;
}

void SurfaceTextures::Draw(const std::function<void(const Surface&)>& draw) {
    bool any = false;
    for (const Surface& s : surfaces_) {
        if (!s.seen) continue;
        // Sync finishes before Use starts, so its texture binds cannot disturb the one chosen for
        // this draw.
        gpu_->Use(Sync(s.texture), s.offset, s.scale);
        draw(s);
        any = true;
    }
    if (any) gpu_->Done();
}

MeshGeometry SceneSurfaces::TwoSided(const Mesh& mesh) {
    MeshGeometry g;
    if (!mesh.Valid() || mesh.subMeshes.empty()) return g;
    const auto& triangles = mesh.subMeshes.front();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        for (const bool back : {false, true}) {
            const auto first = static_cast<std::uint32_t>(g.vertices.size());
            for (size_t k = 0; k < 3; ++k) {
                // Corners 4, 5, 6 are emitted again as 6, 5, 4 for the back, which reverses the
                // winding. Each face gets its own three vertices because the two need opposite
                // normals.
                const auto v = static_cast<size_t>(triangles[i + (back ? 2 - k : k)]);
                const Vector3 n = v < mesh.normals.size() ? mesh.normals[v] : Vector3::up();
                g.vertices.push_back(
                    {mesh.vertices[v], back ? n * -1.0f : n, v < mesh.uv.size() ? mesh.uv[v] : Vector2{}});
            }
            g.AddTriangle(first, first + 1, first + 2);
        }
    g.OrientOutwards();
    return g;
}

namespace {
// FNV-1a over a mesh's positions, coordinates and first sub-mesh.
std::uint64_t Signature(const Mesh& mesh) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vector3));
    mix(mesh.uv.data(), mesh.uv.size() * sizeof(Vector2));
    // Just the first sub-mesh counts, since TwoSided builds from no other.
    if (!mesh.subMeshes.empty()) mix(mesh.subMeshes[0].data(), mesh.subMeshes[0].size() * sizeof(int));
    return h;
}
} // namespace

void SceneSurfaces::Collect(const World& world, std::vector<Found>& out) {
    // Whatever is still drawn moves into this map; meshes of filters not met this time are freed
    // when it replaces the old one.
    std::unordered_map<const MeshFilter*, Built> kept;
    for (MeshFilter* filter : world.FindObjectsOfType<MeshFilter>()) {
        GameObject& object = *filter->gameObject();
        if (!object.activeInHierarchy() || object.GetComponent<MeshRenderer>()) continue;
        const auto* surface = object.GetComponent<MeshMaterials>();
        const Material* shown = surface ? surface->shown() : nullptr;
        if (!shown || !shown->mainTexture) continue;
        const std::uint64_t signature = Signature(filter->mesh);
        Built built;
        if (auto it = built_.find(filter); it != built_.end() && it->second.signature == signature)
            built = std::move(it->second);
        else
            built = {signature, std::make_unique<GpuMesh>(TwoSided(filter->mesh))};
        // Appends to the caller's list. The mesh pointer survives the move below, since moving a
        // unique_ptr leaves the object where it is, but a later Collect may free it.
        out.push_back({built.mesh.get(), filter->transform(), shown->mainTexture, shown->color,
                       shown->GetTextureOffset(Material::kMainTexture),
                       shown->GetTextureScale(Material::kMainTexture)});
        kept.emplace(filter, std::move(built));
    }
    built_ = std::move(kept);
}

} // namespace gw
