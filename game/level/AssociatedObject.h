#pragma once
#include <string>

#include "engine/core/FieldTypes.h"
#include "engine/core/GameObject.h"

namespace gw {

// A scene object that belongs to an objective: shown when the objective becomes current, and
// hidden when it is left if `DisableOnNext` is set.
struct AssociatedObject {
    bool DisableOnNext = false;
    Ref<GameObject> AObject;
};

// Scene data: {"DisableOnNext": bool, "AObject": id}.
template <> struct FieldCodec<AssociatedObject> {
    static void FromJson(const nlohmann::json& j, AssociatedObject& out, const IdLookup& ids);
    static bool FromText(std::string_view, AssociatedObject&, const TextLookup&, std::string& error);
    static std::string ToText(const AssociatedObject& v);
    static void Remap(AssociatedObject& v, const ObjectMap& map);
};

} // namespace gw
