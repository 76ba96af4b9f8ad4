/*
 * Loads the settings document, checks it against a table of rules and keeps it for lookups by
 * path. Load and Parse differ only in where the text comes from; both hand the parsed JSON to Use,
 * which checks it and then stores it. The stored document is shared by the whole process, and a
 * failed load leaves the previous one in force.
 */
#include "engine/core/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"

namespace gw {
namespace {

using nlohmann::json;

// What each known setting holds. A value of another kind is a mistake in the file, refused at
// start-up: read loosely, "useTestAds": "yes" would quietly mean production ad units.
enum class Kind { Object, String, Boolean };
struct SettingRule {
    const char* path; // '/'-separated; "*" stands for every key of an object
    Kind kind;
};
// A nested rule passes silently when its parent is not an object, so each parent needs an Object
// rule of its own. Settings that match no rule are accepted, and none is required to be present.
const SettingRule kSettingRules[] = {
    {"urls", Kind::Object},          {"urls/*", Kind::String},          {"connectivityCheck", Kind::String},
    {"ads", Kind::Object},           {"ads/useTestAds", Kind::Boolean}, {"ads/android", Kind::Object},
    {"ads/android/*", Kind::String}, {"ads/ios", Kind::Object},         {"ads/ios/*", Kind::String},
    {"ads/test", Kind::Object},      {"ads/test/*", Kind::String},
};

bool Holds(const json& value, Kind kind) {
    switch (kind) {
    case Kind::Object:
        return value.is_object();
    case Kind::String:
        return value.is_string();
    case Kind::Boolean:
        return value.is_boolean();
    }
    return false;
}

const char* Expected(Kind kind) {
    switch (kind) {
    case Kind::Object:
        return "expected an object";
    case Kind::String:
        return "expected a string";
    case Kind::Boolean:
        return "expected true or false";
    }
    return "";
}

// Checks every value the rule's path reaches; returns the JSON path of the first wrong one.
std::optional<std::string> FirstMismatch(const json& node, std::string_view path, const std::string& where,
                                         Kind kind) {
    if (path.empty()) return Holds(node, kind) ? std::nullopt : std::optional<std::string>(where);
    if (!node.is_object()) return std::nullopt; // the parent's own rule reports it
    const size_t slash = path.find('/');
    const std::string_view key = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto it = node.begin(); it != node.end(); ++it) {
        // A key that is absent matches nothing in this loop, which makes a missing setting valid.
        if (key != "*" && it.key() != key) continue;
        if (auto wrong = FirstMismatch(it.value(), rest, where + "/" + it.key(), kind)) return wrong;
    }
    return std::nullopt;
}

} // namespace

bool BuildSettings::Load(const std::filesystem::path& file, std::string& error) {
    auto d = ReadJsonFile<json>(file, error);
    return d && Use(std::move(*d), file.string(), error);
}

bool BuildSettings::Parse(std::string_view text, const std::string& name, std::string& error) {
    auto d = ParseJson<json>(text, name, error);
    return d && Use(std::move(*d), name, error);
}

nlohmann::json& BuildSettings::document_() {
    // Created on first use as an empty object, so lookups before any load find nothing and return
    // an empty string.
    static nlohmann::json d = nlohmann::json::object();
    return d;
}
void BuildSettings::Set(nlohmann::json document) {
    // Replaces the document without applying the rules that Use enforces.
    document_() = std::move(document);
}
const nlohmann::json& BuildSettings::document() {
    return document_();
}

bool BuildSettings::Use(nlohmann::json d, const std::string& name, std::string& error) {
    if (!d.is_object()) {
        error = name + ": /: settings are a JSON object";
        return false;
    }
    for (const SettingRule& rule : kSettingRules)
        if (auto wrong = FirstMismatch(d, rule.path, "", rule.kind)) {
            error = name + ": " + *wrong + ": " + Expected(rule.kind);
            return false;
        }
    // Stored only once every rule has passed, so readers never see a rejected document.
    document_() = std::move(d);
    return true;
}

std::string BuildSettings::GetString(std::string_view path) {
    const nlohmann::json* node = &document_();
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string key(path.substr(0, slash));
        // The const operator[] below requires the key to exist, so this test has to come first. A
        // "*" here is an ordinary key, not a wildcard.
        if (!node->is_object() || !node->contains(key)) return {};
        node = &(*node)[key];
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node->is_string() ? node->get<std::string>() : std::string{};
}

} // namespace gw
