#include "engine/render/ModelDressing.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/MeshRenderer.h"

namespace gw {
namespace {

Transform* Under(Transform& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

// A strut's frame: at its anchor point, +z toward the other end, up as near the anchor's up.
Mat4 StrutMatrix(const Mat4& anchor, Vector3 at, const Mat4& aim, Vector3 toward) {
    const Vector3 from = anchor.MultiplyPoint(at);
    const Vector3 to = aim.MultiplyPoint(toward);
    Vector3 forward = to - from;
    if (forward.sqrMagnitude() < 1e-8f) forward = Vector3::forward();
    const Vector3 up{anchor.at(0, 1), anchor.at(1, 1), anchor.at(2, 1)};
    return Mat4::TRS(from, Quaternion::LookRotation(forward.normalized(), up), Vector3::one());
}

} // namespace

void ModelDressing::Load(const std::filesystem::path& folder) {
    for (const auto& file : ModelFile::InFolder(folder)) {
        std::string error;
        auto read = ModelFile::Read(file, error);
        if (!read) {
            Debug::Log("Models: " + error + "; drawing the scene's own shapes");
            continue;
        }
        auto model = std::make_unique<Model>();
        model->replaces = read->replaces;
        for (ModelFile::Part& p : read->parts) {
            Part part;
            for (ModelFile::Piece& piece : p.pieces)
                part.pieces.push_back({std::make_unique<GpuMesh>(piece.geometry), piece.color, piece.shine,
                                       piece.metal, piece.paintFrom});
            p.pieces.clear();
            part.file = std::move(p);
            model->parts.push_back(std::move(part));
        }
        for (const std::string& name : read->dresses)
            byName_[name] = model.get();
        models_.push_back(std::move(model));
    }
}

void ModelDressing::Collect(const World& world, const WorldMatrixOf& worldMatrix, std::vector<Draw>& draws,
                            std::unordered_set<const MeshRenderer*>& replaced) const {
    if (byName_.empty()) return;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        const auto found = byName_.find(object->name);
        if (found == byName_.end()) continue;
        const Model& model = *found->second;
        Transform& root = *object->transform();
        for (const std::string& path : model.replaces)
            if (Transform* t = root.Find(path))
                if (const auto* r = t->gameObject()->GetComponent<MeshRenderer>()) replaced.insert(r);
        for (const Part& part : model.parts) {
            Transform* t = Under(root, part.file.object);
            if (!t || !t->gameObject()->activeInHierarchy()) continue;
            Mat4 m = worldMatrix(*t);
            if (part.file.strut) {
                Transform* aim = Under(root, part.file.aim);
                if (!aim) continue;
                m = StrutMatrix(m, part.file.at, worldMatrix(*aim), part.file.toward);
            }
            for (const Piece& piece : part.pieces) {
                Color c = piece.color;
                if (!piece.paintFrom.empty())
                    if (Transform* from = root.Find(piece.paintFrom))
                        if (const auto* r = from->gameObject()->GetComponent<MeshRenderer>()) c = r->color;
                c.a = 1.0f;
                draws.push_back({piece.mesh.get(), m, c, piece.shine, piece.metal});
            }
        }
    }
}

} // namespace gw
