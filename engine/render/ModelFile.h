#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshGeometry.h"

namespace gw {

// A machine model as tools/modelgen writes it (glTF 2.0 binary): parts drawn in the frames of
// named objects under the object it dresses, the scene renderers it stands in for, and struts
// (hydraulic rams) laid between two objects each frame. Read on the CPU, so it can be checked
// without a display; the window draws it.
struct ModelFile {
    struct Piece {
        MeshGeometry geometry;
        Color color;
        float shine = 0.0f; // 0 rough .. 1 polished, from the material's roughness
        float metal = 0.0f;
        // The object (a path after the material name's "@") this piece takes something from, and
        // what: "paint" (its renderer's colour, when the material says nothing) or "scroll" (its
        // material's texture offset and scale).
        std::string linkedTo;
        std::string takes;
        // A picture our own code paints, laid on the piece by its texture coordinates; empty for none.
        std::string texture;
        // The far version of the piece (fewer facets, no chamfers), or no triangles for none.
        MeshGeometry coarse;
    };
    struct Part {
        std::string object; // path under the dressed object; empty: the object itself
        std::vector<Piece> pieces;
        // How far, in metres, the pieces' coarse versions stray from them at most.
        float coarseError = 0.0f;
        // A strut sits at `at` in `object`'s frame and points its +z at `toward` in `aim`'s.
        bool strut = false;
        Vector3 at;
        std::string aim;
        Vector3 toward;
    };
    std::vector<std::string> dresses;  // names of the objects this model dresses
    std::vector<std::string> replaces; // renderers under them the model is drawn instead of
    // Scenery far round the site (the horizon's hills and trees): lit per vertex, never drawn
    // into the sun's map, and after the ground, which hides its foot. Its nodes are sectors
    // round the site: read, the pieces of one material in one frame are one piece, each node's
    // triangles a cluster of it (MeshGeometry::clusters), culled on its own.
    bool landscape = false;
    std::vector<Part> parts;

    // Nothing, and the reason, when the file cannot be read or is not one of ours.
    static std::optional<ModelFile> Read(const std::filesystem::path& file, std::string& error);
    // The model files (.glb) in `folder`, sorted; none when it cannot be listed.
    static std::vector<std::filesystem::path> InFolder(const std::filesystem::path& folder);
};

} // namespace gw
