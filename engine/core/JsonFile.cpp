/*
 * Parses JSON text and turns exceptions into an error string and an empty result. ReadJsonFile
 * reads the text first and passes the file's path as the name for messages.
 */
#include "engine/core/JsonFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/TextFile.h"

namespace gw {

template <class Json>
std::optional<Json> ParseJson(std::string_view text, const std::string& name, std::string& error) {
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = name + ": /: " + e.what();
    } catch (const std::exception& e) { // out of memory on a pathological file
        error = name + ": /: " + e.what();
    }
    return std::nullopt;
}

template <class Json>
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, error);
    // The error text was already set by ReadTextFile.
    if (!text) return std::nullopt;
    return ParseJson<Json>(*text, file.string(), error);
}

// The template bodies are visible only in this source, so a Json type without an instantiation
// here would fail to link.
template std::optional<nlohmann::json> ParseJson(std::string_view, const std::string&, std::string&);
template std::optional<nlohmann::ordered_json> ParseJson(std::string_view, const std::string&, std::string&);
template std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path&, std::string&);
template std::optional<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path&, std::string&);

} // namespace gw
