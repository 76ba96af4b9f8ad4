/*
 * Collect turns the world into one flat array of instances per frame, and the Draw methods replay
 * ranges of it. Model parts, textured surfaces and plain renderers are culled, given a level of
 * detail and sorted into batches that hold a mesh and an offset into that array, which is then
 * uploaded to a single GL buffer. Init must have succeeded before Collect, and Collect must run
 * before the Draw calls of a frame, since the batches, the surfaces and the buffer refer to each
 * other by index. World matrices are cached for one Collect, while levels of detail carry over to
 * the next.
 */
#include "engine/render/ObjectRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Frustum.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/ObjMeshReader.h"
#include "engine/render/PrimitiveShapes.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/MeshRenderer.h"

namespace gw {
namespace {

// Takes the value of Mesh as the number of built-in shapes, so Mesh has to stay behind them in the
// enum.
constexpr int kPrimitiveCount = static_cast<int>(MeshRenderer::Primitive::Mesh);
GpuMesh::Instance MakeInstance(const Mat4& m, Color c, float shine = 0.2f, float metal = 0.0f) {
    return GpuMesh::Instance::Of(m, c, shine, metal);
}

// The length of the longest of the three axis columns: a scale of (1, 3, 2) gives 3 however the
// object is turned. It scales a mesh's bounding radius for culling and its shape error for the
// level of detail.
float LargestAxis(const Mat4& m) {
    float largest = 0.0f;
    for (int c = 0; c < 3; ++c)
        largest = std::max(
            largest, std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
    return largest;
}

} // namespace

// Needs a current GL context. It stops at the first program that fails to build, leaving the
// reason in `error`, and program_ has to be built before the surfaces' GPU side, which is made
// from it.
bool ObjectRenderer::Init(std::filesystem::path meshFolder, const std::filesystem::path& modelFolder,
                          std::string& error) {
    meshFolder_ = std::move(meshFolder);
    dressing_.Load(modelFolder);
    if (!program_.Build({shaders::kFog, shaders::kInstanceInputs, shaders::kObjectVertex},
                        {shaders::kLighting, shaders::kObjectFragment}, error))
        return false;
    if (!shadowProgram_.Build({shaders::kShadowVertex}, {shaders::kShadowFragment}, error)) return false;
    // The two programs share their sources; the define goes into both stages so that the vertex
    // and fragment sides agree on it.
    for (auto [program, define] :
         {std::pair{&vertexLitProgram_, "#define SHADOWED\n"}, std::pair{&landscapeProgram_, ""}})
        if (!program->Build({define, shaders::kFog, shaders::kLighting, shaders::kSunSplit,
                             shaders::kInstanceInputs, shaders::kObjectVertexLit},
                            {define, shaders::kObjectFragmentLit}, error))
            return false;
    auto surfaceGpu = GlSurfaceGpu::Make(program_, error);
    if (!surfaceGpu) return false;
    surfaces_ = std::make_unique<SurfaceTextures>(std::move(surfaceGpu));
    // MeshFor relies on this order: the mesh of shape p at level d sits at p * kDetailLevels + d,
    // so with four levels shape 2 starts at 8. All levels are built even for flat shapes, which
    // keeps the stride even.
    for (int p = 0; p < kPrimitiveCount; ++p)
        for (int detail = 0; detail < PrimitiveShapes::kDetailLevels; ++detail)
            primitives_.push_back(std::make_unique<GpuMesh>(
                PrimitiveShapes::Build(static_cast<MeshRenderer::Primitive>(p), detail)));
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

int ObjectRenderer::LevelFor(const void* copy, const void* part, const float* errors, int levels,
                             float radius, float distance, int lines) {
    // An entry that exists is left as it is, so Choose is given the level this copy had last time;
    // a new copy starts with no history.
    const auto [at, met] = levels_.try_emplace({copy, part}, LevelOfDetail::kNoHistory);
    at->second = LevelOfDetail::Choose(errors, levels, radius, LevelOfDetail::PixelsPerMetre(distance, lines),
                                       at->second);
    return at->second;
}

ObjectRenderer::Chosen ObjectRenderer::MeshFor(const MeshRenderer& r, float scale, float distance,
                                               int lines) {
    const int p = static_cast<int>(r.primitive);
    // Anything outside the built-in shapes goes by name, and has one mesh for both the view and
    // the sun's map.
    if (p < 0 || p >= kPrimitiveCount) {
        const GpuMesh& named = NamedMesh(r.mesh);
        return {&named, &named, false};
    }
    const auto finest = static_cast<size_t>(p * PrimitiveShapes::kDetailLevels);
    const int levels = PrimitiveShapes::Levels(r.primitive);
    float errors[PrimitiveShapes::kDetailLevels];
    // The errors are those of the unit shape, so they grow with the copy: at scale 4 a facet
    // strays four times as far.
    for (int k = 0; k < levels; ++k)
        errors[k] = PrimitiveShapes::DetailError(r.primitive, k) * scale;
    const int level =
        LevelFor(&r, nullptr, errors, levels, primitives_[finest]->radius() * scale, distance, lines);
    // A hidden copy still gets a real mesh, the coarsest, because Collect needs its centre and
    // radius to tell whether its shadow may matter.
    const int drawn = level == LevelOfDetail::kHidden ? levels - 1 : level;
    return {primitives_[finest + static_cast<size_t>(drawn)].get(),
            primitives_[finest + static_cast<size_t>(LevelOfDetail::ForCasters(errors, levels, level))].get(),
            level == LevelOfDetail::kHidden};
}

const GpuMesh& ObjectRenderer::NamedMesh(const std::string& name) {
    auto it = named_.find(name);
    if (it == named_.end()) {
        std::string error;
        auto geometry = ObjMeshReader::Read(meshFolder_ / (name + ".obj"), error);
        // A missing mesh is said once and drawn as a cube, so the object is still seen.
        if (!geometry) Debug::Log("MeshRenderer: " + error + "; drawing a cube");
        // The cube is stored under the name too, so a failed file is not read again each frame.
        // The map holds pointers, so a mesh keeps its address while others are added, and batches
        // can refer to it.
        it = named_.emplace(name, std::make_unique<GpuMesh>(geometry ? *geometry : PrimitiveShapes::Cube()))
                 .first;
    }
    return *it->second;
}

// The parent's matrix is worked out first by recursion and cached as well, so siblings share it.
// References into the map survive its growth but iterators may not, hence the fresh emplace at the
// end. A transform moved after its first lookup keeps the old matrix until the next Collect clears
// the cache.
const Mat4& ObjectRenderer::WorldMatrix(const Transform& t) {
    auto it = worldCache_.find(&t);
    if (it != worldCache_.end()) return it->second;
    const Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    Mat4 m = t.parent() ? WorldMatrix(*t.parent()) * local : local;
    return worldCache_.emplace(&t, m).first->second;
}

void ObjectRenderer::Collect(const World& world, const Frustum& view, Vector3 eye, int lines) {
    worldCache_.clear();
    instances_.clear();
    solid_.clear();
    seeThrough_.clear();
    struct Pending {
        const GpuMesh* mesh;
        GpuMesh::Instance instance;
        int rank; // 0 shadow only, 1 seen caster, 2 seen
        float distance;
        bool landscape = false;
        std::uint64_t clusters = GpuMesh::kAllClusters; // the ones the view sees
        const GpuMesh* caster = nullptr;                // none: the mesh itself
    };
    std::vector<Pending> solid;
    std::vector<Pending> clear;
    // Surfaces that show a picture: one draw each, after the batches.
    struct Textured {
        Pending pending;
        std::shared_ptr<const Texture2D> texture;
        Vector2 offset, scale;
    };
    std::vector<Textured> textured;
    surfaces_->Clear();
    dressed_.clear();
    replaced_.clear();
    // Must come before the renderers' loop below, which skips those listed in replaced_.
    dressing_.Collect(
        world, [this](const Transform& t) -> const Mat4& { return WorldMatrix(t); }, dressed_, replaced_);
    for (const ModelDressing::Draw& d : dressed_) {
        const float scale = LargestAxis(d.matrix);
        // A part with a far version is drawn with it once the difference is under a pixel, and
        // not at all once it is too small to see; the sun's map takes the far one always.
        const GpuMesh* mesh = d.mesh;
        const GpuMesh* caster = d.mesh;
        bool hidden = false;
        if (d.coarse) {
            const float errors[2] = {0.0f, d.coarseError * scale};
            const Vector3 at = d.matrix.MultiplyPoint(d.mesh->centre());
            const int level =
                LevelFor(d.owner, d.mesh, errors, 2, d.mesh->radius() * scale, (at - eye).magnitude(), lines);
            hidden = level == LevelOfDetail::kHidden;
            if (level != 0) mesh = d.coarse;
            if (LevelOfDetail::ForCasters(errors, 2, level) != 0) caster = d.coarse;
        }
        const Vector3 centre = d.matrix.MultiplyPoint(mesh->centre());
        const float radius = mesh->radius() * scale;
        // A mesh cut into clusters (the landscape's sectors) is drawn with the ones seen only.
        const std::uint64_t clusters = hidden ? 0 : mesh->VisibleClusters(view, d.matrix, scale);
        const bool seen = clusters != 0;
        // The landscape is far outside the sun's map: never a caster.
        if (!seen && (d.landscape || !view.SphereVisible(centre, radius + 30.0f))) continue;
        Pending p{mesh,
                  MakeInstance(d.matrix, d.color, d.shine, d.metal),
                  seen ? (d.landscape ? 2 : 1) : 0,
                  (centre - eye).sqrMagnitude(),
                  d.landscape,
                  mesh->clusterCount() > 1 ? clusters : GpuMesh::kAllClusters};
        p.caster = caster;
        if (d.texture)
            textured.push_back({p, d.texture, d.offset, d.scale});
        else
            solid.push_back(p);
    }
    found_.clear();
    sceneSurfaces_.Collect(world, found_);
    for (const SceneSurfaces::Found& f : found_) {
        const Mat4& m = WorldMatrix(*f.transform);
        const bool seen =
            view.SphereVisible(m.MultiplyPoint(f.mesh->centre()), f.mesh->radius() * LargestAxis(m));
        // Unseen surfaces are dropped without a shadow margin. Rank 1 makes the others both shown
        // and casting, and the distance is left at 0 because textured surfaces are not sorted.
        if (seen)
            textured.push_back({{f.mesh, MakeInstance(m, f.color), 1, 0.0f}, f.texture, f.offset, f.scale});
    }
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled() || replaced_.count(r)) continue;
        const Mat4& m = WorldMatrix(*r->transform());
        const Vector3 origin{m.at(0, 3), m.at(1, 3), m.at(2, 3)};
        const float scale = LargestAxis(m);
        // The distance is taken to the origin, as the mesh, and with it the centre, is not chosen
        // yet.
        const Chosen chosen = MeshFor(*r, scale, (origin - eye).magnitude(), lines);
        const GpuMesh& mesh = *chosen.mesh;
        const Vector3 centre = m.MultiplyPoint(mesh.centre());
        const float radius = mesh.radius() * scale;
        // An empty mesh, or a transform scaled to nothing, has nothing to draw.
        if (radius <= 0.0f) continue;
        const bool seen = !chosen.hidden && view.SphereVisible(centre, radius);
        const bool seeThrough = r->color.a < 0.999f;
        // Casters just outside the view may still throw a shadow into it.
        const bool castsOnly =
            !seen && !seeThrough && r->castShadows && view.SphereVisible(centre, radius + 30.0f);
        if (!seen && !castsOnly) continue;
        // See-through objects never reach the sun's map: they cannot be castsOnly, and DrawCasters
        // does not visit their batches.
        const int rank = castsOnly ? 0 : (r->castShadows ? 1 : 2);
        Pending p{&mesh, MakeInstance(m, r->color), rank, (centre - eye).sqrMagnitude()};
        p.caster = chosen.caster;
        (seeThrough ? clear : solid).push_back(p);
    }
    // Meshes in the order they were first met, not by address: an address differs from run to run,
    // and with it which of two surfaces at one depth wins.
    std::unordered_map<const GpuMesh*, size_t> met;
    // emplace leaves a mesh already met alone, so the sequence A, B, A, C numbers them 0, 1, 2.
    for (const Pending& p : solid)
        met.emplace(p.mesh, met.size());
    // Ranks ascend within a mesh, which lets two overlapping ranges serve both passes. With 2
    // shadow-only, 3 seen casters and 4 other seen copies, DrawCasters takes the first 5 instances
    // and DrawSolid the last 7.
    std::stable_sort(solid.begin(), solid.end(), [&met](const Pending& a, const Pending& b) {
        return a.mesh != b.mesh ? met.at(a.mesh) < met.at(b.mesh) : a.rank < b.rank;
    });
    // Squared distances order the same way as distances, without the root.
    std::sort(clear.begin(), clear.end(),
              [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    for (const Pending& p : solid) {
        // A new batch takes its landscape flag and its caster mesh from its first instance.
        if (solid_.empty() || solid_.back().mesh != p.mesh)
            solid_.push_back(
                {p.mesh, instances_.size(), 0, 0, 0, p.landscape, 0, p.caster ? p.caster : p.mesh});
        Batch& b = solid_.back();
        // The clusters are joined over the seen copies, since one instanced call draws the same
        // ones for the whole batch.
        if (p.rank > 0) b.clusters |= p.clusters;
        if (p.rank == 0)
            ++b.shadowOnly;
        else
            ++b.seen;
        if (p.rank == 1) ++b.casters;
        instances_.push_back(p.instance);
    }
    for (const Pending& p : clear) {
        // Only neighbours in depth order are joined, so a mesh may have several batches here;
        // gathering them by mesh would break the order blending needs.
        if (seeThrough_.empty() || seeThrough_.back().mesh != p.mesh)
            seeThrough_.push_back({p.mesh, instances_.size(), 0, 0, 0, false, 0, p.mesh});
        ++seeThrough_.back().seen;
        seeThrough_.back().clusters |= p.clusters;
        instances_.push_back(p.instance);
    }
    for (const Textured& t : textured) {
        // Rank 0 casts without being shown, 1 does both, and 2 is shown without casting.
        surfaces_->Add({t.pending.mesh, instances_.size(), t.texture, t.offset, t.scale, t.pending.rank > 0,
                        t.pending.rank < 2});
        instances_.push_back(t.pending.instance);
    }
    // FNV-1a over each batch's mesh and its casters' poses, then the textured casters', to a
    // centimetre and a thousandth of each axis: a body's rest jitters by less, and redrawing the
    // map for it would buy nothing.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    auto mixPose = [&mix](const float(&rows)[3][4]) {
        for (const auto& row : rows)
            for (int k = 0; k < 4; ++k) {
                // Column 3 is the translation: 1.234 m becomes 123, while an axis entry of 0.7071
                // becomes 707. Movement that rounds to the same integers leaves the hash alone.
                const long long q = std::llround(row[k] * (k == 3 ? 100.0f : 1000.0f));
                mix(&q, sizeof q);
            }
    };
    for (const Batch& b : solid_) {
        // This hashes the pointer itself, so signatures compare only within one run.
        mix(&b.caster, sizeof b.caster);
        // Covers the shadow-only and seen casters, so a copy that casts nothing can move without
        // the map being redrawn.
        for (size_t i = b.first; i < b.first + b.shadowOnly + b.casters; ++i)
            mixPose(instances_[i].rows);
    }
    for (const SurfaceTextures::Surface& t : surfaces_->surfaces())
        if (t.casts) {
            mix(&t.mesh, sizeof t.mesh);
            mixPose(instances_[t.instance].rows);
        }
    casterSignature_ = h;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Asking for storage without data lets the driver hand out fresh memory rather than wait for
    // draws still reading the last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(GpuMesh::Instance)),
                 nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(instances_.size() * sizeof(GpuMesh::Instance)),
                    instances_.data());
}

void ObjectRenderer::DrawSolid() {
    program_.Use();
    // Starts past the shadow-only instances, which lie outside the view or are too small to show.
    for (const Batch& b : solid_)
        if (!b.landscape) b.mesh->Draw(instanceBuffer_, b.first + b.shadowOnly, b.seen, b.clusters);
    surfaces_->Draw(
        [this](const SurfaceTextures::Surface& t) { t.mesh->Draw(instanceBuffer_, t.instance, 1); });
}

void ObjectRenderer::DrawLandscape() {
    // Far beyond the sun's map.
    landscapeProgram_.Use();
    landscapeProgram_.Set("uShadowed", 0);
    for (const Batch& b : solid_)
        if (b.landscape) b.mesh->Draw(instanceBuffer_, b.first + b.shadowOnly, b.seen, b.clusters);
}

void ObjectRenderer::DrawSeeThrough() {
    if (seeThrough_.empty()) return;
    program_.Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are off so that one see-through surface does not block another. The mask is GL
    // state that outlasts this call, so it must be turned on again for later passes.
    glDepthMask(GL_FALSE);
    for (const Batch& b : seeThrough_)
        b.mesh->Draw(instanceBuffer_, b.first, b.seen, b.clusters);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Picks no program, so it draws with the one the caller has bound. The range stops before the seen
// instances that cast nothing.
void ObjectRenderer::DrawCasters() {
    for (const Batch& b : solid_)
        b.caster->Draw(instanceBuffer_, b.first, b.shadowOnly + b.casters);
    for (const SurfaceTextures::Surface& t : surfaces_->surfaces())
        if (t.casts) t.mesh->Draw(instanceBuffer_, t.instance, 1);
}

} // namespace gw
