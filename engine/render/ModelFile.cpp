/*
 * Reads glTF binary models into parts and pieces in the game's left-handed space. Read takes the
 * model's names from the first scene's extras, then makes a part of each node that names an
 * object, with ReadPrimitive turning each primitive of its mesh into a piece through the checks in
 * ReadAccessor. Every position, normal and strut end passes through Mirror, so they all agree. One
 * unreadable primitive refuses the whole file. A landscape then loses its far versions and has its
 * sectors merged.
 */
#include "engine/render/ModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

namespace gw {
namespace {

// The files are right-handed as glTF wants; the game is left-handed. Mirroring x turns one
// into the other (and the winding with it, which OrientOutwards sets right again).
Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}

// Reads a strut's end point and mirrors it like the vertices, so [1, 2, 3] becomes (-1, 2, 3).
// Anything but an array of three gives the default vector.
Vector3 Vec(const tinygltf::Value& v) {
    if (!v.IsArray() || v.ArrayLen() != 3) return {};
    return Mirror({static_cast<float>(v.Get(0).GetNumberAsDouble()),
                   static_cast<float>(v.Get(1).GetNumberAsDouble()),
                   static_cast<float>(v.Get(2).GetNumberAsDouble())});
}

// The most clusters one mesh is cut into: a draw names the ones it takes in one word of bits.
constexpr size_t kMostClusters = 64;

// A landscape's nodes are its sectors round the site: the pieces of one material in one frame
// become one piece, each sector a cluster of it, so a view leaves out the sectors it cannot see
// and draws the ones it can of each material in one call.
void MergeSectors(std::vector<ModelFile::Part>& parts) {
    std::vector<ModelFile::Part> merged;
    // A strut is placed by its two ends and not by its object's frame alone, so struts are left as
    // parts of their own.
    const auto sameFrame = [](const ModelFile::Part& a, const ModelFile::Part& b) {
        return !a.strut && !b.strut && a.object == b.object;
    };
    // Exact comparison of the floats is enough here, because pieces of one material get their
    // values from the same numbers by the same steps.
    const auto sameLook = [](const ModelFile::Piece& a, const ModelFile::Piece& b) {
        return a.color == b.color && a.shine == b.shine && a.metal == b.metal && a.linkedTo == b.linkedTo &&
               a.takes == b.takes && a.texture == b.texture;
    };
    for (ModelFile::Part& part : parts) {
        auto into = std::find_if(merged.begin(), merged.end(),
                                 [&](const ModelFile::Part& m) { return sameFrame(m, part); });
        // The first part of a frame is taken over whole, and later parts of that frame add their
        // pieces to it.
        if (into == merged.end()) {
            merged.push_back(std::move(part));
            continue;
        }
        for (ModelFile::Piece& piece : part.pieces) {
            auto same =
                std::find_if(into->pieces.begin(), into->pieces.end(), [&](const ModelFile::Piece& p) {
                    return sameLook(p, piece) && p.geometry.clusters.size() < kMostClusters;
                });
            // The first append makes two clusters, the old piece and the new, and each later one
            // adds one more. With 130 sectors of one material, the 65th finds the first piece full
            // and starts another, so they end as pieces of 64, 64 and 2.
            if (same == into->pieces.end())
                into->pieces.push_back(std::move(piece));
            else
                same->geometry.AppendCluster(piece.geometry);
        }
    }
    parts = std::move(merged);
}

std::vector<std::string> Strings(const tinygltf::Value& v) {
    std::vector<std::string> out;
    if (!v.IsArray()) return out;
    for (size_t i = 0; i < v.ArrayLen(); ++i)
        if (v.Get(static_cast<int>(i)).IsString())
            out.push_back(v.Get(static_cast<int>(i)).Get<std::string>());
    return out;
}

// The floats of a VEC3 or the integers of a SCALAR accessor, or false when it is not laid out
// as the generator writes it (tightly packed, in range).
template <class T, int N>
bool ReadAccessor(const tinygltf::Model& model, int index, int componentType, std::vector<T>& out) {
    // An index of -1 is how tinygltf marks something absent, so a primitive without an index list
    // is refused here.
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) return false;
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
    if (a.componentType != componentType ||
        tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)) != N)
        return false;
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
    const auto& data = model.buffers[static_cast<size_t>(view.buffer)].data;
    // For example, 100 positions of three floats take 100 * 3 * 4 = 1200 bytes.
    const size_t bytes = a.count * N * sizeof(T);
    const size_t start = view.byteOffset + a.byteOffset;
    // A stride of 0 means tightly packed in glTF, and a stride equal to the element's size means
    // the same. The data must end within both the whole buffer and its own view.
    if ((view.byteStride != 0 && view.byteStride != N * sizeof(T)) || start + bytes > data.size() ||
        a.byteOffset + bytes > view.byteLength)
        return false;
    out.resize(a.count * N);
    // The buffer is plain bytes with no promise of alignment for T, so the values are copied and
    // not read through a cast pointer.
    std::memcpy(out.data(), data.data() + start, bytes);
    return true;
}

// Every check that can fail comes before the first write to `piece`, so a false return leaves it
// as it was.
bool ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p, ModelFile::Piece& piece) {
    std::vector<float> positions, normals, coords;
    std::vector<std::uint32_t> indices;
    const auto pos = p.attributes.find("POSITION");
    const auto nrm = p.attributes.find("NORMAL");
    const auto uv = p.attributes.find("TEXCOORD_0");
    if (p.mode != TINYGLTF_MODE_TRIANGLES || pos == p.attributes.end() || nrm == p.attributes.end())
        return false;
    if (!ReadAccessor<float, 3>(model, pos->second, TINYGLTF_COMPONENT_TYPE_FLOAT, positions) ||
        !ReadAccessor<float, 3>(model, nrm->second, TINYGLTF_COMPONENT_TYPE_FLOAT, normals) ||
        !ReadAccessor<std::uint32_t, 1>(model, p.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, indices) ||
        positions.size() != normals.size() || indices.size() % 3 != 0)
        return false;
    // Texture coordinates may be missing, but when given there must be one pair per vertex: 24
    // vertices have 72 position floats and 48 coordinates, and 48 / 2 = 72 / 3.
    if (uv != p.attributes.end() &&
        (!ReadAccessor<float, 2>(model, uv->second, TINYGLTF_COMPONENT_TYPE_FLOAT, coords) ||
         coords.size() / 2 != positions.size() / 3))
        return false;
    const size_t vertices = positions.size() / 3;
    // OrientOutwards looks vertices up by these indices with no check of its own, so a bad one has
    // to be caught here.
    if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices; }))
        return false;
    MeshGeometry& g = piece.geometry;
    for (size_t v = 0; v < vertices; ++v)
        g.vertices.push_back({Mirror({positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]}),
                              Mirror({normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]}),
                              coords.empty() ? Vector2{} : Vector2{coords[v * 2], coords[v * 2 + 1]}});
    for (size_t i = 0; i < indices.size(); i += 3)
        g.AddTriangle(indices[i], indices[i + 1], indices[i + 2]);
    // Mirroring flips the winding but not the side the normals are on. The corners (0,0,0),
    // (1,0,0), (0,1,0) with normals along +z have a cross product along +z; mirrored, it points
    // along -z, so two indices are swapped. The normals must be in place before this call.
    g.OrientOutwards();
    // A primitive without a material keeps the piece's defaults, with no link and no picture.
    if (p.material >= 0 && p.material < static_cast<int>(model.materials.size())) {
        const tinygltf::Material& m = model.materials[static_cast<size_t>(p.material)];
        const auto& c = m.pbrMetallicRoughness.baseColorFactor;
        piece.color = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1.0f};
        // Shine is roughness turned round: a roughness of 0.3 gives a shine of 0.7.
        piece.shine = 1.0f - static_cast<float>(m.pbrMetallicRoughness.roughnessFactor);
        piece.metal = static_cast<float>(m.pbrMetallicRoughness.metallicFactor);
        // The name is cut at the first "@", so "cab@Body/Cab" links to the path "Body/Cab", and
        // any later "@" stays in the path.
        const size_t at = m.name.find('@');
        if (at != std::string::npos) {
            piece.linkedTo = m.name.substr(at + 1);
            piece.takes =
                m.extras.Get("takes").IsString() ? m.extras.Get("takes").Get<std::string>() : "paint";
        }
        if (m.extras.Get("texture").IsString()) piece.texture = m.extras.Get("texture").Get<std::string>();
    }
    return true;
}

} // namespace

std::optional<ModelFile> ModelFile::Read(const std::filesystem::path& file, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning;
    if (!loader.LoadBinaryFromFile(&model, &error, &warning, file.string())) {
        error = file.string() + ": " + (error.empty() ? "not a glTF binary file" : error);
        return std::nullopt;
    }
    ModelFile out;
    if (!model.scenes.empty()) {
        const tinygltf::Value& extras = model.scenes[0].extras;
        out.dresses = Strings(extras.Get("dresses"));
        out.replaces = Strings(extras.Get("replaces"));
        out.landscape = extras.Get("landscape").IsBool() && extras.Get("landscape").Get<bool>();
    }
    for (const tinygltf::Node& node : model.nodes) {
        Part part;
        const tinygltf::Value& x = node.extras;
        // Only nodes that name an object become parts; the rest are passed over without an error.
        if (!x.Get("object").IsString()) continue;
        part.object = x.Get("object").Get<std::string>();
        // Naming an object to aim at is what makes a part a strut.
        if (x.Get("aim").IsString()) {
            part.strut = true;
            part.aim = x.Get("aim").Get<std::string>();
            part.at = Vec(x.Get("at"));
            part.toward = Vec(x.Get("toward"));
        }
        // Gives null for an index out of range, -1 included. A node without a mesh still becomes a
        // part with no pieces, and its paths still count among what the model needs.
        const auto meshAt = [&model](int index) {
            return index >= 0 && index < static_cast<int>(model.meshes.size())
                       ? &model.meshes[static_cast<size_t>(index)]
                       : nullptr;
        };
        const tinygltf::Value& far = x.Get("coarse");
        const tinygltf::Mesh* coarse =
            far.IsObject() && far.Get("mesh").IsNumber() ? meshAt(far.Get("mesh").GetNumberAsInt()) : nullptr;
        if (const tinygltf::Mesh* mesh = meshAt(node.mesh))
            for (const tinygltf::Primitive& p : mesh->primitives) {
                Piece piece;
                // `read` covers the near and the far version together, and the loop below stops at
                // the first failure.
                bool read = ReadPrimitive(model, p, piece);
                // The far version of a piece is the coarse mesh's primitive of the same material.
                for (size_t c = 0; read && coarse && c < coarse->primitives.size(); ++c)
                    if (coarse->primitives[c].material == p.material) {
                        // Only the geometry is kept from the far primitive, since it shares the
                        // near one's material. Should several match, the last one stays.
                        Piece farPiece;
                        read = ReadPrimitive(model, coarse->primitives[c], farPiece);
                        piece.coarse = std::move(farPiece.geometry);
                    }
                if (!read) {
                    error = file.string() + ": node \"" + node.name +
                            "\" has a mesh laid out in a way we do not read";
                    return std::nullopt;
                }
                part.pieces.push_back(std::move(piece));
            }
        // The error is taken only when there is a coarse mesh for it to describe; otherwise it
        // stays 0.
        if (coarse && far.Get("error").IsNumber())
            part.coarseError = static_cast<float>(far.Get("error").GetNumberAsDouble());
        out.parts.push_back(std::move(part));
    }
    // ModelDressing finds a model by the names it dresses, so one without any could never be
    // drawn.
    if (out.dresses.empty()) {
        error = file.string() + ": names no object to dress";
        return std::nullopt;
    }
    // The far versions go before the merge because AppendCluster joins only the near geometry: a
    // coarse mesh left behind would cover one sector while its piece covers many.
    if (out.landscape) {
        // Far round the site already: one version, its sectors merged.
        for (Part& part : out.parts)
            for (Piece& piece : part.pieces)
                piece.coarse = {};
        MergeSectors(out.parts);
    }
    return out;
}

std::vector<std::filesystem::path> ModelFile::InFolder(const std::filesystem::path& folder) {
    // With an error code, a folder that cannot be opened gives an empty walk in place of an
    // exception, and so an empty list.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The match is exact, so a file ending in ".GLB" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".glb") files.push_back(entry.path());
    // A directory is walked in no set order; sorting makes the order of loading repeatable, and
    // with it which model wins a name that two of them dress.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace gw
