/*
 * Turns Wavefront OBJ text into a MeshGeometry. Read loads the text and hands it to Parse, which
 * walks it once, gathering positions and normals for the faces that refer to them; ReadCorner
 * turns a corner word into indices already checked against those lists. Each face is written out
 * with its own vertices and cut into a fan of triangles. The first malformed line ends the
 * reading, with the reason in `error`.
 */
#include "engine/render/ObjMeshReader.h"

#include <sstream>
#include <vector>

#include "engine/core/TextFile.h"

namespace gw {
namespace {

struct Corner {
    long position = 0;
    long normal = 0; // 0: none given
};

// "7", "7/2", "7//3" or "7/2/3"; OBJ indices count from 1, negative ones from the end.
bool ReadCorner(const std::string& word, size_t positions, size_t normals, Corner& out) {
    // Gives an index counted from 1: with 8 positions, -1 becomes 8 - 1 + 1 = 8 and -8 becomes 1.
    auto resolve = [](long index, size_t count) {
        return index < 0 ? static_cast<long>(count) + index + 1 : index;
    };
    std::istringstream in(word);
    std::string part;
    std::vector<std::string> parts;
    while (std::getline(in, part, '/'))
        parts.push_back(part);
    if (parts.empty() || parts[0].empty()) return false;
    try {
        out.position = resolve(std::stol(parts[0]), positions);
        // An empty middle part keeps its place, so "7//3" splits into "7", "" and "3" and the
        // normal is still the third.
        out.normal = parts.size() > 2 && !parts[2].empty() ? resolve(std::stol(parts[2]), normals) : 0;
    } catch (const std::exception&) {
        return false;
    }
    // Parse subtracts 1 and indexes without looking again, so these bounds must hold here.
    return out.position >= 1 && static_cast<size_t>(out.position) <= positions && out.normal >= 0 &&
           static_cast<size_t>(out.normal) <= normals;
}

} // namespace

std::optional<MeshGeometry> ObjMeshReader::Read(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, error);
    if (!text) return std::nullopt;
    auto mesh = Parse(*text, error);
    // Parse knows only the line number, so the file is named here.
    if (!mesh) error = file.string() + ": " + error;
    return mesh;
}

std::optional<MeshGeometry> ObjMeshReader::Parse(const std::string& text, std::string& error) {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    MeshGeometry mesh;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        // Skipped lines are still counted, so `number` matches the line in an editor.
        if (!(words >> kind) || kind[0] == '#') continue;
        if (kind == "v" || kind == "vn") {
            Vector3 v;
            if (!(words >> v.x >> v.y >> v.z)) {
                error = "line " + std::to_string(number) + ": expected three numbers";
                return std::nullopt;
            }
            (kind == "v" ? positions : normals).push_back(v);
        } else if (kind == "f") {
            std::vector<Corner> corners;
            std::string word;
            while (words >> word) {
                Corner c;
                // The limits are the lists as filled so far: a face can use only what stands above
                // it, and negative indices count back from here.
                if (!ReadCorner(word, positions.size(), normals.size(), c)) {
                    error = "line " + std::to_string(number) + ": bad face corner \"" + word + "\"";
                    return std::nullopt;
                }
                corners.push_back(c);
            }
            if (corners.size() < 3) {
                error = "line " + std::to_string(number) + ": a face needs three corners";
                return std::nullopt;
            }
            const Vector3 p0 = positions[static_cast<size_t>(corners[0].position - 1)];
            const Vector3 flat = Vector3::Cross(positions[static_cast<size_t>(corners[1].position - 1)] - p0,
                                                positions[static_cast<size_t>(corners[2].position - 1)] - p0)
                                     .normalized();
            // Faces share no vertices, so two that meet at a position can each keep their own
            // normal there.
            const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const Corner& c : corners)
                mesh.vertices.push_back({positions[static_cast<size_t>(c.position - 1)],
                                         c.normal ? normals[static_cast<size_t>(c.normal - 1)] : flat});
            // Four corners give (0, 1, 2) and (0, 2, 3), each offset by `first`; n corners give n
            // - 2 triangles.
            for (std::uint32_t k = 1; k + 1 < corners.size(); ++k)
                mesh.AddTriangle(first, first + k, first + k + 1);
        }
    }
    if (mesh.indices.empty()) {
        error = "no faces";
        return std::nullopt;
    }
    mesh.OrientOutwards();
    return mesh;
}

} // namespace gw
