/*
 * Works out how strongly a painted patch covers a world point, and loads a site's patches from
 * JSON. ReadSite resolves each look's name to a layer number through
 * TerrainLayerTextures::ForLayer, and Weight needs only the patch's own fields.
 */
#include "engine/render/TerrainGround.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/render/TerrainLayerTextures.h"

namespace gw {

float GroundPatch::Weight(float worldX, float worldZ) const {
    // Into the patch's own frame: x across, z along, as a prop of this yaw is laid.
    const float h = yaw * 3.14159265f / 180.0f;
    // At yaw 90 a point one metre along +x gives across 0 and along 1, so the length then runs
    // along x.
    const float dx = worldX - x, dz = worldZ - z;
    const float across = dx * std::cos(h) - dz * std::sin(h);
    const float along = dx * std::sin(h) + dz * std::cos(h);
    // Zero between the edges; the two combine as a straight-line distance, so the fade rounds the
    // corners.
    const float outX = std::max(std::fabs(across) - width * 0.5f, 0.0f);
    const float outZ = std::max(std::fabs(along) - length * 0.5f, 0.0f);
    // The floor on feather avoids 0 / 0 inside a patch with none. With feather 2, a point 0.5 m
    // outside gives t 0.75 and weight about 0.84.
    const float t =
        std::clamp(1.0f - std::sqrt(outX * outX + outZ * outZ) / std::max(feather, 1e-3f), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool GroundPatch::ReadSite(const std::filesystem::path& file, std::vector<GroundPatch>& out,
                           std::string& error) {
    auto doc = ReadJsonFile<nlohmann::json>(file, error);
    if (!doc) return false;
    const auto list = doc->is_object() ? doc->find("ground") : doc->end();
    if (list == doc->end()) return true;
    auto numbers = [](const nlohmann::json& j, size_t n) {
        return j.is_array() && j.size() == n &&
               std::all_of(j.begin(), j.end(), [](auto& v) { return v.is_number(); });
    };
    // Gathered apart, so a bad entry leaves `out` untouched.
    std::vector<GroundPatch> read;
    // A value that is not a list becomes one null entry, which fails the check below and reports
    // entry 0.
    for (const auto& g : list->is_array() ? *list : nlohmann::json::array({nullptr})) {
        int layer = -1;
        if (g.is_object() && g.contains("look") && g["look"].is_string())
            for (int l = 0; l < TerrainLayerTextures::kKinds; ++l)
                if (g["look"].get<std::string>() == TerrainLayerTextures::ForLayer(l).name) layer = l;
        const bool placed = layer >= 0 && g.contains("at") && numbers(g["at"], 2) && g.contains("size") &&
                            numbers(g["size"], 2) && (!g.contains("yaw") || g["yaw"].is_number()) &&
                            (!g.contains("feather") || g["feather"].is_number());
        if (!placed) {
            error = file.string() + ": ground " + std::to_string(read.size()) +
                    " is not a look, a place and a size";
            return false;
        }
        GroundPatch p;
        p.layer = layer;
        p.x = g["at"][0].get<float>(), p.z = g["at"][1].get<float>();
        p.width = g["size"][0].get<float>(), p.length = g["size"][1].get<float>();
        p.yaw = g.value("yaw", 0.0f);
        p.feather = g.value("feather", 1.0f);
        read.push_back(p);
    }
    out.insert(out.end(), read.begin(), read.end());
    return true;
}

} // namespace gw
