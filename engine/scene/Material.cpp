/*
 * Holds a material's texture placement by property name, finds its shared texture and reads
 * materials from JSON. Reading fills in the texture's name and size but leaves mainTexture unset;
 * Bind turns them into the texture, so it has to run after reading and again after either one
 * changes.
 */
#include "engine/scene/Material.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace gw {

namespace {
using ByProperty = std::map<std::string, Vector2, std::less<>>;

Vector2 Get(const ByProperty& values, std::string_view property, Vector2 otherwise) {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = values.find(property);
    return it == values.end() ? otherwise : it->second;
}

void Set(ByProperty& values, std::string_view property, Vector2 value) {
    auto it = values.find(property);
    if (it == values.end())
        values.emplace(std::string(property), value);
    else
        it->second = value;
}
} // namespace

Vector2 Material::GetTextureOffset(std::string_view property) const {
    // A property never set reads as no shift, and for the scale below as one, so the texture shows
    // unchanged.
    return Get(offsets_, property, Vector2::zero());
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    Set(offsets_, property, offset);
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    return Get(scales_, property, Vector2::one());
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    Set(scales_, property, scale);
}

void Material::Bind() {
    mainTexture = texture.empty() ? nullptr
                                  : Texture2D::Shared(texture, static_cast<int>(textureSize.x),
                                                      static_cast<int>(textureSize.y));
}

void FieldCodec<Material>::FromJson(const nlohmann::json& j, Material& out, const IdLookup& ids) {
    if (!j.is_object()) throw DataError{"expected a material object", ""};
    // Read into a fresh material, so an error thrown midway leaves out untouched. On success out
    // is replaced whole: keys missing from the JSON take the defaults, not out's earlier values.
    Material m;
    // Each key is checked first because indexing a const JSON object with a missing key is
    // undefined.
    if (j.contains("name")) FieldCodec<std::string>::FromJson(j["name"], m.name, ids);
    if (j.contains("color")) FieldCodec<Color>::FromJson(j["color"], m.color, ids);
    if (j.contains("texture")) FieldCodec<std::string>::FromJson(j["texture"], m.texture, ids);
    if (j.contains("textureSize")) {
        FieldCodec<Vector2>::FromJson(j["textureSize"], m.textureSize, ids);
        // Bind cuts the size down to whole numbers, so 0.5 would become a texture 0 pixels wide.
        if (m.textureSize.x < 1.0f || m.textureSize.y < 1.0f)
            throw DataError{"a texture needs at least one pixel", "/textureSize"};
    }
    out = std::move(m);
}

bool FieldCodec<Material>::FromText(std::string_view, Material&, const TextLookup&, std::string& error) {
    error = "materials cannot be set from a script";
    return false;
}

} // namespace gw
