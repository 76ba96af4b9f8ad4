/*
 * Draws many copies of small models with instanced calls. Load turns model files into GPU meshes
 * keyed by file stem, and ReadSite turns a JSON list into placements. Each frame Collect culls the
 * placements, picks levels of detail, sorts and groups them into batches and uploads one instance
 * buffer, which DrawSolid and DrawSeeThrough then read. CollectCasters and DrawCasters do the same
 * for the sun's map with a buffer of their own. Batches keep raw pointers to meshes owned by
 * props_, so no model may be replaced between collecting and drawing.
 */
#include "engine/render/PropDrawer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonFile.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Frustum.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/ModelFile.h"

namespace gw {
namespace {

constexpr float kFlatHeight = 0.15f; // metres: a prop no taller lies on the ground

// The longest of the three axis columns, so a bounding sphere scaled by it still holds a model
// stretched unevenly: scale (1, 3, 2) gives 3, and a radius of 0.5 becomes 1.5.
float ScaleOf(const Mat4& m) {
    float largest = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const Vector3 axis{m.at(0, c), m.at(1, c), m.at(2, c)};
        largest = std::max(largest, axis.magnitude());
    }
    return largest;
}

// Takes exactly three numbers. The finite check comes after the narrowing to float, since a JSON
// number such as 1e40 is too large for one. `out` may already be overwritten when this returns
// false.
bool Vec(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

} // namespace

void PropDrawer::Load(const std::filesystem::path& folder) {
    for (const auto& file : ModelFile::InFolder(folder)) {
        std::string error;
        auto read = ModelFile::Read(file, error);
        if (!read) {
            Debug::Log("Props: " + error + "; left out");
            continue;
        }
        Model model;
        MeshGeometry whole; // every piece's vertices, for the model's bounds
        for (const ModelFile::Part& part : read->parts)
            for (const ModelFile::Piece& piece : part.pieces) {
                // pieces_ runs on across models and further loads, so no two meshes share an order
                // number and sorting by it brings equal meshes together.
                model.pieces.push_back({std::make_unique<GpuMesh>(piece.geometry), piece.color, piece.shine,
                                        piece.metal, pieces_++, nullptr, 0});
                // The far version takes a number of its own, so near and far copies of one piece
                // sort into separate runs instead of alternating.
                if (!piece.coarse.indices.empty()) {
                    model.pieces.back().coarse = std::make_unique<GpuMesh>(piece.coarse);
                    model.pieces.back().coarseOrder = pieces_++;
                }
                model.coarseError = std::max(model.coarseError, part.coarseError);
                whole.vertices.insert(whole.vertices.end(), piece.geometry.vertices.begin(),
                                      piece.geometry.vertices.end());
            }
        const MeshGeometry::Sphere bounds = whole.Bounds();
        model.centre = bounds.centre;
        model.radius = bounds.radius;
        // Both start at 0, so the height includes the gap to the model's ground plane: a thin
        // plate between y = 1.0 and 1.1 counts as 1.1 high and casts, one between 0 and 0.1 does
        // not.
        float low = 0.0f, high = 0.0f;
        for (const MeshGeometry::Vertex& v : whole.vertices) {
            low = std::min(low, v.position.y);
            high = std::max(high, v.position.y);
        }
        // A strip a few centimetres thick would only shadow itself.
        model.casts = high - low > kFlatHeight;
        // A later file with the same stem replaces the earlier model.
        props_[file.stem().string()] = std::move(model);
    }
    // Made once and kept, so a second Load adds models without leaking buffers.
    if (!buffer_) glGenBuffers(1, &buffer_);
    if (!casterBuffer_) glGenBuffers(1, &casterBuffer_);
}

bool PropDrawer::ReadSite(const std::filesystem::path& file, std::vector<Placement>& out,
                          std::string& error) {
    auto doc = ReadJsonFile<nlohmann::json>(file, error);
    if (!doc) return false;
    const auto props = doc->is_object() ? doc->find("props") : doc->end();
    if (!doc->is_object() || props == doc->end() || !props->is_array()) {
        error = file.string() + ": no list of props";
        return false;
    }
    // Entries collect here first, so a bad one halfway through leaves `out` as it was.
    std::vector<Placement> read;
    for (const auto& p : *props) {
        Vector3 at, scale{1.0f, 1.0f, 1.0f};
        const bool named = p.is_object() && p.contains("prop") && p["prop"].is_string();
        const bool placed =
            named && p.contains("at") && Vec(p["at"], at) && (!p.contains("scale") || Vec(p["scale"], scale));
        // Each test rests on the one before, so `turned` is true only when name, place, scale and
        // yaw all hold. Scale and yaw may be absent, and then mean 1 and 0.
        const bool turned = placed && (!p.contains("yaw") || p["yaw"].is_number());
        if (!turned) {
            // Every earlier entry was pushed, so the size is the zero-based index of the bad one.
            error = file.string() + ": prop " + std::to_string(read.size()) +
                    " is not a name, a place and a size";
            return false;
        }
        const float yaw = p.contains("yaw") ? p["yaw"].get<float>() : 0.0f;
        read.push_back(
            {p["prop"].get<std::string>(), Mat4::TRS(at, Quaternion::Euler(0.0f, yaw, 0.0f), scale)});
    }
    out.insert(out.end(), read.begin(), read.end());
    return true;
}

void PropDrawer::Gather(const std::vector<Placement>& placements, const Frustum& view, Vector3 eye, int lines,
                        bool castersOnly, std::vector<int>* levels) {
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        const auto found = props_.find(p.prop);
        // A placement whose model was not loaded is skipped without a word.
        if (found == props_.end()) continue;
        const Model& model = found->second;
        // Decides the pass for the whole copy: a tint alpha just under 1 from rounding still
        // counts as solid.
        const bool clear = p.tint.a < 0.999f;
        if (castersOnly && (clear || !model.casts)) continue;
        const Vector3 centre = p.matrix.MultiplyPoint(model.centre);
        const float scale = ScaleOf(p.matrix);
        // Copies out of view leave before their level is touched, so they come back with the level
        // they last had.
        if (!view.SphereVisible(centre, model.radius * scale)) continue;
        // Index 0 is the full mesh, with no error; index 1 is the far one, whose error grows with
        // the copy's scale.
        const float errors[2] = {0.0f, model.coarseError * scale};
        int level = LevelOfDetail::ForCasters(errors, 2, 0); // the sun's map
        if (lines > 0) {
            int previous = levels ? (*levels)[i] : LevelOfDetail::kNoHistory;
            level = LevelOfDetail::Choose(errors, 2, model.radius * scale,
                                          LevelOfDetail::PixelsPerMetre((centre - eye).magnitude(), lines),
                                          previous);
            // Stored before the hidden test, so next frame's choice also knows that the copy was
            // hidden.
            if (levels) (*levels)[i] = level;
            if (level == LevelOfDetail::kHidden) continue;
        }
        if (!castersOnly) ++copies_;
        // Squared, since it only serves to order copies and the root would not change that order.
        const float distance = (centre - eye).sqrMagnitude();
        for (const Piece& piece : model.pieces) {
            // A piece without a far version keeps its full mesh at every level, so no part of the
            // model drops out.
            const bool far = level > 0 && piece.coarse;
            const Color c{piece.color.r * p.tint.r, piece.color.g * p.tint.g, piece.color.b * p.tint.b,
                          p.tint.a};
            (clear ? clearPending_ : solidPending_)
                .push_back({far ? piece.coarse.get() : piece.mesh.get(),
                            far ? piece.coarseOrder : piece.order,
                            GpuMesh::Instance::Of(p.matrix, c, piece.shine, piece.metal), distance});
        }
    }
}

// Starts a batch whenever the mesh changes: A A B A gives A (first 0, count 2), B (2, 1) and A (3,
// 1). Only `batches` is cleared; `instances` grows, so a second call on the same list numbers its
// batches after the first's.
void PropDrawer::Group(const std::vector<Pending>& pending, std::vector<Batch>& batches,
                       std::vector<GpuMesh::Instance>& instances) {
    batches.clear();
    for (const Pending& p : pending) {
        if (batches.empty() || batches.back().mesh != p.mesh)
            batches.push_back({p.mesh, instances.size(), 0});
        ++batches.back().count;
        instances.push_back(p.instance);
    }
}

namespace {
void Upload(GLuint buffer, const std::vector<GpuMesh::Instance>& instances) {
    // The buffer keeps its old contents then, which is harmless because no batch was made to read
    // them.
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuMesh::Instance)),
                 instances.data(), GL_STREAM_DRAW);
}
} // namespace

void PropDrawer::Collect(const Frustum& view, Vector3 eye, int lines) {
    copies_ = 0;
    solidPending_.clear();
    clearPending_.clear();
    // Levels match placements by index, so any change to the site drops them all. The size test
    // also catches a list changed through a reference from site() that was taken earlier, and
    // keeps Gather's indexing in range.
    if (levelsRevision_ != siteRevision_ || siteLevels_.size() != site_.size()) {
        siteLevels_.assign(site_.size(), LevelOfDetail::kNoHistory);
        levelsRevision_ = siteRevision_;
    }
    // At least one line, because 0 would make Gather choose levels as for the sun's map.
    Gather(site_, view, eye, std::max(lines, 1), false, &siteLevels_);
    // Frame placements are listed afresh each time, so an index says nothing about last frame and
    // no levels are kept. They must be added before this call, which empties the list.
    Gather(frame_, view, eye, std::max(lines, 1), false, nullptr);
    frame_.clear();
    // Solid copies grouped by mesh, one call each; see-through ones far to near, runs of one mesh
    // still sharing a call.
    std::stable_sort(solidPending_.begin(), solidPending_.end(),
                     [](const Pending& a, const Pending& b) { return a.order < b.order; });
    // All pieces of a copy share one distance, and the stable sort keeps them in model order. Two
    // copies of a two-piece model therefore come out as A B A B, four calls where the solid pass
    // needs two.
    std::stable_sort(clearPending_.begin(), clearPending_.end(),
                     [](const Pending& a, const Pending& b) { return a.distance > b.distance; });
    instances_.clear();
    Group(solidPending_, solid_, instances_);
    Group(clearPending_, seeThrough_, instances_);
    Upload(buffer_, instances_);
}

// Runs between Collect and the draws, so it may reuse solidPending_, already turned into batches
// by then, but needs its own instances and buffer to leave the camera's intact. Frame placements
// are left out, since this layer is not redrawn every frame.
void PropDrawer::CollectCasters(const Frustum& sun) {
    solidPending_.clear();
    Gather(site_, sun, Vector3::zero(), 0, true, nullptr);
    std::stable_sort(solidPending_.begin(), solidPending_.end(),
                     [](const Pending& a, const Pending& b) { return a.order < b.order; });
    casterInstances_.clear();
    Group(solidPending_, casters_, casterInstances_);
    Upload(casterBuffer_, casterInstances_);
}

void PropDrawer::DrawCasters() const {
    for (const Batch& b : casters_)
        b.mesh->Draw(casterBuffer_, b.first, b.count);
}

void PropDrawer::DrawSolid() const {
    for (const Batch& b : solid_)
        b.mesh->Draw(buffer_, b.first, b.count);
}

void PropDrawer::DrawSeeThrough() const {
    if (seeThrough_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid things hide these copies, but not written, so one
    // see-through copy cannot cut away another. Writing must come back on afterwards, or the next
    // depth clear would do nothing.
    glDepthMask(GL_FALSE);
    for (const Batch& b : seeThrough_)
        b.mesh->Draw(buffer_, b.first, b.count);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace gw
