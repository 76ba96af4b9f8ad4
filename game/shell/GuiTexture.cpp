/*
 * Converts GUI pictures from scene data and script text. Scene data gives a name and optional
 * sizes, while text gives the name alone.
 */
#include "game/shell/GuiTexture.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace gw {

void FieldCodec<GuiTexture>::FromJson(const nlohmann::json& j, GuiTexture& out, const IdLookup&) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        throw DataError{"expected {\"name\": text, \"width\": number, \"height\": number} or null", ""};
    // Filled separately and moved into place at the end, so a rejected size leaves the caller's
    // picture unchanged.
    GuiTexture texture;
    texture.name = j["name"].get<std::string>();
    for (const char* key : {"width", "height"}) {
        // A missing size stays 0.
        if (!j.contains(key)) continue;
        // Only whole numbers pass: 64 is accepted, 64.0 and -1 are refused.
        if (!j[key].is_number_integer() || j[key].get<long long>() < 0)
            throw DataError{"expected a size of zero or more pixels", std::string("/") + key};
        (std::string_view(key) == "width" ? texture.width : texture.height) = j[key].get<int>();
    }
    out = std::move(texture);
}

bool FieldCodec<GuiTexture>::FromText(std::string_view text, GuiTexture& out, const TextLookup&,
                                      std::string&) {
    // Keeps the size the picture already had, since text carries only a name.
    out = GuiTexture{std::string(text), out.width, out.height};
    return true;
}

} // namespace gw
