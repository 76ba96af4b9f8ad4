/*
 * Turns model files into meshes once, then lists what to draw of them for the objects in a world.
 * Load uploads each piece, resolves its link to a row of kLinks and files the model under the
 * names it dresses. Collect looks every active object up by name, checks that the children the
 * model needs are there, marks the renderers it stands in for and adds one Draw per piece. Load
 * must have run first: with no names filed, Collect adds nothing.
 */
#include "engine/render/ModelDressing.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SurfacePictures.h"
#include "engine/scene/MeshMaterials.h"
#include "engine/scene/MeshRenderer.h"

namespace gw {
namespace {

// An empty path means the dressed object itself; a path that leads nowhere gives null, which
// callers must check.
Transform* Under(Transform& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

// A strut's frame: at its anchor point, +z toward the other end, up as near the anchor's up.
Mat4 StrutMatrix(const Mat4& anchor, Vector3 at, const Mat4& aim, Vector3 toward) {
    const Vector3 from = anchor.MultiplyPoint(at);
    const Vector3 to = aim.MultiplyPoint(toward);
    Vector3 forward = to - from;
    // Ends closer than 0.0001 units (squared, 1e-8) give no usable direction to normalise, so the
    // strut falls back to a fixed one.
    if (forward.sqrMagnitude() < 1e-8f) forward = Vector3::forward();
    // Column 1 of the anchor's matrix is its own y axis as it points in the world.
    const Vector3 up{anchor.at(0, 1), anchor.at(1, 1), anchor.at(2, 1)};
    return Mat4::TRS(from, Quaternion::LookRotation(forward.normalized(), up), Vector3::one());
}

// What a piece takes from the scene object its material names after the "@", by the word the
// material gives for it.
struct Link {
    const char* takes;
    void (*apply)(const GameObject& from, ModelDressing::Draw& draw);
};
// A piece keeps the index of its row from Load, and Collect calls through that index, so the table
// must stay the same between the two. A new kind of link needs only a new row.
const Link kLinks[] = {
    // The colour the scene gives that object (a truck's cab, a car's body).
    {"paint",
     [](const GameObject& from, ModelDressing::Draw& draw) {
         if (const auto* r = from.GetComponent<MeshRenderer>()) draw.color = r->color;
     }},
    // Where the object's material has scrolled its main texture to (a crawler track).
    {"scroll",
     [](const GameObject& from, ModelDressing::Draw& draw) {
         const auto* surface = from.GetComponent<MeshMaterials>();
         // Without a materials component, or with no material shown, the draw keeps its offset of
         // 0 and scale of 1.
         if (const Material* m = surface ? surface->shown() : nullptr) {
             draw.offset = m->GetTextureOffset(Material::kMainTexture);
             draw.scale = m->GetTextureScale(Material::kMainTexture);
         }
     }},
};

int LinkNamed(const std::string& takes) {
    for (size_t i = 0; i < std::size(kLinks); ++i)
        if (takes == kLinks[i].takes) return static_cast<int>(i);
    return -1;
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
        model->landscape = read->landscape;
        for (ModelFile::Part& p : read->parts) {
            Part part;
            part.coarseError = p.coarseError;
            // Geometry without triangles gives a null mesh: Collect skips a piece that has no near
            // mesh, and a null coarse mesh stands for no far version.
            const auto upload = [this](const MeshGeometry& geometry) {
                return geometry.indices.empty() ? nullptr : meshes_.Get(geometry, [](const MeshGeometry& g) {
                    return std::make_unique<GpuMesh>(g);
                });
            };
            for (ModelFile::Piece& piece : p.pieces) {
                Piece made{upload(piece.geometry),
                           upload(piece.coarse),
                           piece.color,
                           piece.shine,
                           piece.metal,
                           piece.linkedTo,
                           piece.linkedTo.empty() ? -1 : LinkNamed(piece.takes),
                           nullptr};
                if (!piece.linkedTo.empty() && made.link < 0)
                    Debug::Log("Models: " + file.filename().string() + " takes \"" + piece.takes +
                               "\" from " + piece.linkedTo + ", which no link gives; drawing it as it is");
                if (!piece.texture.empty()) {
                    made.texture = SurfacePictures::Get(piece.texture);
                    if (!made.texture)
                        Debug::Log("Models: " + file.filename().string() + " shows the picture \"" +
                                   piece.texture + "\", which nothing paints; drawing it plain");
                }
                part.pieces.push_back(std::move(made));
            }
            // The meshes are uploaded by now, so the CPU copies are dropped before the rest of the
            // part moves into part.file.
            p.pieces.clear();
            // Both paths must be read before p is moved from below. Empty ones are left out, as
            // they mean the dressed object, which is always there.
            for (const std::string* path : {&p.object, &p.aim})
                if (!path->empty() &&
                    std::find(model->needs.begin(), model->needs.end(), *path) == model->needs.end())
                    model->needs.push_back(*path);
            part.file = std::move(p);
            model->parts.push_back(std::move(part));
        }
        // The map holds plain pointers, which stay good as models_ grows because each Model has
        // its own place on the heap. When two files dress the same name, the later one in
        // InFolder's sorted order wins.
        for (const std::string& name : read->dresses)
            byName_[name] = model.get();
        models_.push_back(std::move(model));
    }
}

bool ModelDressing::Take(const std::string& takes, const GameObject& from, Draw& draw) {
    const int link = LinkNamed(takes);
    if (link >= 0) kLinks[static_cast<size_t>(link)].apply(from, draw);
    return link >= 0;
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
        // This comes before any renderer is marked as replaced, so an object lacking one needed
        // child keeps its own shapes whole.
        if (!std::all_of(model.needs.begin(), model.needs.end(),
                         [&root](const std::string& path) { return root.Find(path) != nullptr; }))
            continue;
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
                // Both ends are read again on each call, so the strut follows them as they move.
                // Its matrix has unit scale, whatever the anchor's scale is.
                m = StrutMatrix(m, part.file.at, worldMatrix(*aim), part.file.toward);
            }
            for (const Piece& piece : part.pieces) {
                if (!piece.mesh) continue;
                // The draw borrows the mesh pointers from the piece, so the list must not be used
                // once this ModelDressing is gone.
                Draw draw{piece.mesh.get(), m, piece.color, piece.shine, piece.metal, piece.texture};
                draw.coarse = piece.coarse.get();
                draw.coarseError = part.coarseError;
                draw.owner = t;
                // The piece's own colour is already in the draw and stands when the linked object
                // is not found: Load does not add linked paths to the model's needs.
                if (piece.link >= 0)
                    if (Transform* from = root.Find(piece.linkedTo))
                        kLinks[static_cast<size_t>(piece.link)].apply(*from->gameObject(), draw);
                // This has to follow the link, since "paint" copies the scene colour together with
                // its alpha.
                draw.color.a = 1.0f;
                draw.landscape = model.landscape;
                draws.push_back(std::move(draw));
            }
        }
    }
}

} // namespace gw
