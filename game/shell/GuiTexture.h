#pragma once
#include <string>

#include "engine/core/FieldTypes.h"

namespace gw {

// A picture the immediate GUI draws, by name, with its size in pixels.
struct GuiTexture {
    std::string name;
    int width = 0;
    int height = 0;

    bool empty() const { return name.empty(); }
};

// Scene data: {"name": N, "width": W, "height": H}, or null for none; scripts give the name.
template <> struct FieldCodec<GuiTexture> {
    static void FromJson(const nlohmann::json& j, GuiTexture& out, const IdLookup&);
    static bool FromText(std::string_view text, GuiTexture& out, const TextLookup&, std::string& error);
    static std::string ToText(const GuiTexture& v) { return v.empty() ? "null" : v.name; }
};

} // namespace gw
