/*
 * Turns scene JSON and script text into clip values for the field system. Both readers replace the
 * whole clip, and JSON of the wrong shape throws a DataError whose path is relative to the clip.
 */
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace gw {

void FieldCodec<AudioClip>::FromJson(const nlohmann::json& j, AudioClip& out, const IdLookup&) {
    if (j.is_null()) {
        out = AudioClip();
    } else if (j.is_string()) {
        out = AudioClip(j.get<std::string>());
    } else if (j.is_object()) {
        if (!j.contains("name") || !j["name"].is_string())
            throw DataError{"a clip needs a \"name\"", "/name"};
        float length = 0.0f;
        if (j.contains("length")) {
            if (!j["length"].is_number() || j["length"].get<float>() < 0.0f)
                throw DataError{"a clip's length is a number of seconds, 0 or more", "/length"};
            length = j["length"].get<float>();
        }
        // Assigned only after the checks have passed, so a throw leaves the old clip in place.
        // Without "length" it becomes 0.
        out = AudioClip(j["name"].get<std::string>(), length);
    } else {
        throw DataError{"a clip is a name, {\"name\", \"length\"} or null", ""};
    }
}

bool FieldCodec<AudioClip>::FromText(std::string_view text, AudioClip& out, const TextLookup&, std::string&) {
    // Undoes ToText, which writes "null" for an empty clip. Other text becomes the name as it
    // stands, so parsing never reports an error.
    out = text == "null" ? AudioClip() : AudioClip(std::string(text));
    return true;
}

} // namespace gw
