#include "engine/core/BuildSettings.h"
#include "engine/core/TextFile.h"

#include <fstream>
#include <sstream>

namespace gw {

bool BuildSettings::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, error);
    if (!text) return false;
    try {
        nlohmann::json d = nlohmann::json::parse(*text);
        if (!d.is_object()) {
            error = file.string() + ": /: settings are a JSON object";
            return false;
        }
        document_() = std::move(d);
    } catch (const nlohmann::json::parse_error& e) {
        error = file.string() + ": /: " + e.what();
        return false;
    }
    return true;
}

std::string BuildSettings::GetString(std::string_view path) {
    const nlohmann::json* node = &document_();
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string key(path.substr(0, slash));
        if (!node->is_object() || !node->contains(key)) return {};
        node = &(*node)[key];
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node->is_string() ? node->get<std::string>() : std::string{};
}

} // namespace gw
