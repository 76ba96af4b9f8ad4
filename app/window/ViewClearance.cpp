/*
 * Works out which large solids of the site could block the view, and pulls the eye in front of the
 * nearest one on the line from the machine. Load measures the models once, Dress turns a new site
 * into boxes, and Clear tests the sight line against the boxes standing at that moment. Load has
 * to come before Dress, which looks the measured bounds up by name; a name without bounds gives no
 * box.
 */
#include "app/window/ViewClearance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ModelFile.h"

namespace gw {
namespace {

// What stands solid and big enough to swallow the view, by the start of the prop's name (the
// town's blocks come in colours and heights). Fences, poles, trees and the flat strips are left
// out: the view looks past or through them.
constexpr std::string_view kSolidProps[] = {"rack", "crates", "cabin", "building"};
constexpr const char* kSolidDressings[] = {"forklift_bay"};

// Returns false for an unreadable model, leaving `lo` and `hi` as they were, and for one with no
// vertex in its own frame, leaving them inverted. Callers use the corners only after true.
bool BoundsOf(const std::filesystem::path& file, Vector3& lo, Vector3& hi) {
    std::string error;
    const auto model = ModelFile::Read(file, error);
    if (!model) return false;
    const float big = std::numeric_limits<float>::max();
    lo = {big, big, big};
    hi = {-big, -big, -big};
    bool any = false;
    for (const ModelFile::Part& part : model->parts) {
        if (!part.object.empty() || part.strut) continue; // only what sits in the object's own frame
        for (const ModelFile::Piece& piece : part.pieces)
            for (const MeshGeometry::Vertex& v : piece.geometry.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                      std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                      std::max(hi.z, v.position.z)};
                any = true;
            }
    }
    return any;
}

float Axis(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

} // namespace

void ViewClearance::Load(const std::filesystem::path& models) {
    Vector3 lo, hi;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(models / "props", error)) {
        const std::string name = entry.path().stem().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "building_red" counts as a building.
        const bool solid = std::any_of(std::begin(kSolidProps), std::end(kSolidProps),
                                       [&name](std::string_view p) { return name.rfind(p, 0) == 0; });
        if (solid && entry.path().extension() == ".glb" && BoundsOf(entry.path(), lo, hi))
            props_[name] = {lo, hi};
    }
    for (const char* name : kSolidDressings) {
        const auto file = models / (std::string(name) + ".glb");
        std::string error;
        const auto model = ModelFile::Read(file, error);
        if (!model || !BoundsOf(file, lo, hi)) continue;
        for (const std::string& object : model->dresses)
            dressings_[object] = {lo, hi};
    }
}

ViewClearance::Box ViewClearance::Placed(const Mat4& toWorld, Vector3 lo, Vector3 hi) {
    return {toWorld, toWorld.Inverse(), lo, hi};
}

void ViewClearance::Dress(const World& world, const std::vector<PropDrawer::Placement>& site) {
    placed_.clear();
    dressed_.clear();
    for (const PropDrawer::Placement& p : site)
        if (const auto it = props_.find(p.prop); it != props_.end())
            placed_.push_back(Placed(p.matrix, it->second.lo, it->second.hi));
    if (dressings_.empty()) return;
    std::vector<const Transform*> open;
    for (const GameObject* root : world.Roots())
        open.push_back(root->transform());
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        // Only the object and its bounds are kept; the matrix is worked out in Boxes at each call,
        // so a dressed object that moves takes its box along.
        if (const auto it = dressings_.find(t->gameObject()->name); it != dressings_.end())
            dressed_.push_back({t->gameObject(), it->second});
        for (const Transform* child : t->children())
            open.push_back(child);
    }
}

std::vector<ViewClearance::Box> ViewClearance::Boxes() const {
    std::vector<Box> boxes = placed_;
    for (const Dressed& d : dressed_) {
        if (!d.object || !d.object->activeInHierarchy()) continue;
        const Transform& t = *d.object->transform();
        boxes.push_back(
            Placed(Mat4::TRS(t.position(), t.rotation(), t.lossyScale()), d.bounds.lo, d.bounds.hi));
    }
    return boxes;
}

// Finds, for each axis, the shares of the segment at which it crosses the box's two faces, and
// keeps the overlap of those ranges. With x running from -5 to 5 and faces at -1 and 1 the range
// is 0.4 to 0.6, so `share` is 0.4 unless another axis narrows it.
bool ViewClearance::Enters(const Box& box, Vector3 from, Vector3 to, float& share) {
    const Vector3 a = box.toLocal.MultiplyPoint(from), b = box.toLocal.MultiplyPoint(to);
    float enter = 0.0f, leave = 1.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float s = Axis(a, i), d = Axis(b, i) - s, lo = Axis(box.lo, i), hi = Axis(box.hi, i);
        inside = inside && s >= lo && s <= hi;
        // Parallel to these faces there is no crossing to divide out: the segment misses if it
        // lies outside them, otherwise this axis sets no limit.
        if (std::fabs(d) < 1e-9f) {
            if (s < lo || s > hi) return false;
            continue;
        }
        float t0 = (lo - s) / d, t1 = (hi - s) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (inside) return false;
    share = enter;
    return true;
}

bool ViewClearance::Clear(Vector3 focus, Vector3& eye) const {
    float nearest = 2.0f;
    // Each box grown by the margin: an eye just beside a rack looks into it too.
    const Vector3 grow{kMargin, kMargin, kMargin};
    for (Box box : Boxes()) {
        box.lo = box.lo - grow;
        box.hi = box.hi + grow;
        float share = 0.0f;
        if (Enters(box, focus, eye, share)) nearest = std::min(nearest, share);
    }
    // Shares lie between 0 and 1, so a surviving 2 means no box was entered and `eye` stays as it
    // was. A share measured in a box's frame holds in the world too, because the matrix keeps
    // proportions along a line.
    if (nearest > 1.0f) return false;
    eye = focus + (eye - focus) * nearest;
    return true;
}

} // namespace gw
