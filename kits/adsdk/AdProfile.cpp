/*
 * Reads the network profile from JSON and answers the network's questions about each unit. Load
 * reads the file and passes its text to Parse, which starts from the default profile and
 * overwrites only the keys present. The readers below throw ProfileError at the first bad value,
 * and Parse turns that into an error text and returns nothing, so a half-read profile never gets
 * out. The lookups at the end fall back to the profile-wide values when a unit sets none.
 */
#include "kits/adsdk/AdProfile.h"
#include "engine/core/JsonFile.h"
#include "engine/core/TextFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace gw {
namespace {
using Json = nlohmann::ordered_json;

// Carries the JSON path and the reason from any depth of the readers up to Parse, the one place
// that catches it.
struct ProfileError {
    std::string where;
    std::string reason;
};

// Rejects a misspelt key instead of ignoring it: "latncy" in unit X is reported at
// /units/X/latncy. It also proves that the value is an object, which callers rely on before they
// look up keys.
void OnlyKeys(const Json& j, const std::string& where, std::initializer_list<const char*> keys) {
    if (!j.is_object()) throw ProfileError{where, "expected an object"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys)
            known = known || it.key() == k;
        if (!known) throw ProfileError{where + "/" + it.key(), "unknown key \"" + it.key() + "\""};
    }
}

// Zero is accepted and has a use: as an autoClose it means that no closing timer is set.
double Seconds(const Json& j, const std::string& where) {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0.0)
        throw ProfileError{where, "expected a number of seconds, 0 or more"};
    return j.get<double>();
}

AdProfile::Answer ReadAnswer(const Json& j, const std::string& where) {
    // Comparing with a string is simply false for other JSON types, so no type check is needed
    // first.
    if (j == "fill") return {true, {}};
    if (j == "noFill") return {false, AdProfile::kDefaultFailure};
    if (j.is_object() && j.size() == 1 && j.contains("noFill") && j["noFill"].is_string())
        return {false, j["noFill"].get<std::string>()};
    throw ProfileError{where, "an answer is \"fill\", \"noFill\" or {\"noFill\": \"failure text\"}"};
}

AdProfile::Unit ReadUnit(const Json& j, const std::string& where) {
    OnlyKeys(j, where, {"answers", "latency", "autoClose"});
    // Latency and autoClose stay empty unless given, which keeps "not set" apart from an explicit
    // 0.
    AdProfile::Unit unit;
    if (j.contains("answers")) {
        const Json& list = j["answers"];
        if (!list.is_array() || list.empty())
            throw ProfileError{where + "/answers", "expected a non-empty array"};
        for (size_t i = 0; i < list.size(); ++i)
            unit.answers.push_back(ReadAnswer(list[i], where + "/answers/" + std::to_string(i)));
    }
    if (j.contains("latency")) unit.latency = Seconds(j["latency"], where + "/latency");
    if (j.contains("autoClose")) unit.autoClose = Seconds(j["autoClose"], where + "/autoClose");
    return unit;
}

void ReadAdapters(const Json& j, AdProfile& p) {
    if (!j.is_object()) throw ProfileError{"/adapters", "expected an object of adapter class names"};
    // A given list replaces the default adapter rather than adding to it, so an empty object
    // leaves no adapters.
    p.adapters.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string where = "/adapters/" + it.key();
        OnlyKeys(it.value(), where, {"state", "description"});
        AdapterStatus status;
        if (it.value().contains("state")) {
            const Json& s = it.value()["state"];
            if (!s.is_number_integer() || (s != 0 && s != 1)) // compared whole, never cut to an int
                throw ProfileError{where + "/state", "the state is 0 (not ready) or 1 (ready)"};
            status.InitializationState = static_cast<AdapterState>(s.get<int>());
        }
        if (it.value().contains("description")) {
            if (!it.value()["description"].is_string())
                throw ProfileError{where + "/description", "expected a string"};
            status.Description = it.value()["description"].get<std::string>();
        }
        // Appending keeps the file's order, because ordered_json iterates keys as they were
        // written.
        p.adapters.emplace_back(it.key(), std::move(status));
    }
}
} // namespace

AdProfile AdProfile::Default() {
    AdProfile p;
    p.adapters.emplace_back("adsdk.MobileAds", AdapterStatus{AdapterState::Ready, "Ready"});
    return p;
}

std::optional<AdProfile> AdProfile::Parse(const std::string& text, const std::string& name,
                                          std::string& error) {
    AdProfile p = Default();
    const auto parsed = ParseJson<Json>(text, name, error);
    if (!parsed) return std::nullopt;
    try {
        const Json& j = *parsed;
        OnlyKeys(j, "", {"adapters", "initLatency", "latency", "autoClose", "connectivity", "units"});
        if (j.contains("adapters")) ReadAdapters(j["adapters"], p);
        if (j.contains("initLatency")) p.initLatency = Seconds(j["initLatency"], "/initLatency");
        if (j.contains("latency")) p.latency = Seconds(j["latency"], "/latency");
        if (j.contains("autoClose")) p.autoClose = Seconds(j["autoClose"], "/autoClose");
        if (j.contains("connectivity")) {
            if (!j["connectivity"].is_boolean())
                throw ProfileError{"/connectivity", "expected true or false"};
            p.connectivity = j["connectivity"].get<bool>();
        }
        if (j.contains("units")) {
            const Json& units = j["units"];
            if (!units.is_object()) throw ProfileError{"/units", "expected an object of ad unit identifiers"};
            for (auto it = units.begin(); it != units.end(); ++it)
                p.units[it.key()] = ReadUnit(it.value(), "/units/" + it.key());
        }
    } catch (const ProfileError& e) {
        // A bad latency in ads.json reads "ads.json: /latency: expected a number of seconds, 0 or
        // more"; an empty path, meaning the root, is shown as "/".
        error = name + ": " + (e.where.empty() ? "/" : e.where) + ": " + e.reason;
        return std::nullopt;
    }
    return p;
}

std::optional<AdProfile> AdProfile::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = ReadTextFile(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

AdProfile::Answer AdProfile::AnswerFor(const std::string& unitId, size_t index) const {
    auto it = units.find(unitId);
    if (it == units.end() || it->second.answers.empty()) return {true, {}};
    const auto& answers = it->second.answers;
    // The index is held at the last answer: with three answers, index 5 gives answer 2. The empty
    // list was handled above, so size() - 1 cannot wrap round.
    return answers[std::min(index, answers.size() - 1)];
}

double AdProfile::LatencyFor(const std::string& unitId) const {
    auto it = units.find(unitId);
    // The test is whether a value is present, not whether it is nonzero, so a unit latency of 0
    // overrides a general 0.5.
    return it != units.end() && it->second.latency ? *it->second.latency : latency;
}

double AdProfile::AutoCloseFor(const std::string& unitId) const {
    auto it = units.find(unitId);
    return it != units.end() && it->second.autoClose ? *it->second.autoClose : autoClose;
}

} // namespace gw
