#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldTypes.h"
#include "game/level/Objective.h"

namespace gw {

// A mission's objectives, in the order they are played.
struct Level {
    std::vector<Objective> All;
};

// Scene data: {"All": [...]}.
template <> struct FieldCodec<Level> {
    static void FromJson(const nlohmann::json& j, Level& out, const IdLookup& ids);
    static bool FromText(std::string_view, Level&, const TextLookup&, std::string& error);
    static std::string ToText(const Level& v);
    static void Remap(Level& v, const ObjectMap& map);
};

} // namespace gw
