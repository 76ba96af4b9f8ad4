#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldTypes.h"
#include "game/level/AssociatedObject.h"
#include "game/level/ObjectiveTypes.h"

namespace gw {

// One step of a mission and the scene objects that belong to it.
struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    std::vector<AssociatedObject> AsociatedObjects;
};

// Scene data: {"type": 0|1|2, "AsociatedObjects": [...]}.
template <> struct FieldCodec<Objective> {
    static void FromJson(const nlohmann::json& j, Objective& out, const IdLookup& ids);
    static bool FromText(std::string_view, Objective&, const TextLookup&, std::string& error);
    static std::string ToText(const Objective& v);
    static void Remap(Objective& v, const ObjectMap& map);
};

} // namespace gw
