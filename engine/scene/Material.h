#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldTypes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Texture2D.h"

namespace gw {

// How a surface looks: a colour and a main texture, with texture offsets and scales by property
// name ("_MainTex" for the main texture) that scroll and stretch the picture over the surface.
class Material {
  public:
    static constexpr const char* kMainTexture = "_MainTex";

    std::string name;
    Color color = Color::white();
    std::string texture; // the main texture's name; empty for none
    Vector2 textureSize{64.0f, 64.0f};
    std::shared_ptr<Texture2D> mainTexture;

    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    // One repeat of the picture across the surface's coordinates unless told otherwise.
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);

    // Links the main texture by name (shared with every material naming it).
    void Bind();

  private:
    std::map<std::string, Vector2, std::less<>> offsets_;
    std::map<std::string, Vector2, std::less<>> scales_;
};

// Scene data: {"name": N, "color": [r, g, b, a], "texture": T, "textureSize": [w, h]}.
template <> struct FieldCodec<Material> {
    static void FromJson(const nlohmann::json& j, Material& out, const IdLookup&);
    static bool FromText(std::string_view, Material&, const TextLookup&, std::string& error);
    static std::string ToText(const Material& v) { return v.name; }
};

} // namespace gw
