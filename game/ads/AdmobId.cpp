/*
 * Maps the JSON keys of the ad settings to the string members of AdmobId through one table.
 * Reading, listing and checking all walk that table, so the three agree on the names and their
 * order.
 */
#include "game/ads/AdmobId.h"

#include <nlohmann/json.hpp>

#include "kits/adsdk/AdUnitId.h"

namespace gw {
namespace {
using Member = std::string AdmobId::*;
// A new id must be added here, or it is neither read, listed nor checked. Keys must match the JSON
// exactly, including the double underscores and mixed case.
constexpr std::pair<const char*, Member> kFields[] = {
    {"ADMOB_APP_ID", &AdmobId::ADMOB_APP_ID},
    {"ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM},
    {"ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM},
    {"ADMOB_INTERTITIAL_AD_ID_LOW_ECPM", &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM},
    {"ADMOB_VIDEO_AD_ID_HIGH_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_HIGH_ECPM},
    {"ADMOB_VIDEO_AD_ID_MEDIUM_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_MEDIUM_ECPM},
    {"ADMOB_VIDEO_AD_ID_LOW_ECPM", &AdmobId::ADMOB_VIDEO_AD_ID_LOW_ECPM},
    {"ADMOB_BANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM},
    {"ADMOB_BANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM},
    {"ADMOB_BANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM},
    {"ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM", &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM},
    {"ADMOB_REWARDED_AD_ID_High_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_High_ECPM},
    {"ADMOB_REWARDED_AD_ID_Medium_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Medium_ECPM},
    {"ADMOB_REWARDED_AD_ID_Low_ECPM", &AdmobId::ADMOB_REWARDED_AD_ID_Low_ECPM},
    {"ADMOB_REWARDED_INTERSTITIAL_AD_ID", &AdmobId::ADMOB_REWARDED_INTERSTITIAL_AD_ID},
};
} // namespace

// The returned pointers refer to this object's own strings, so use them only while it lives.
std::vector<std::pair<const char*, const std::string*>> AdmobId::Fields() const {
    std::vector<std::pair<const char*, const std::string*>> fields;
    for (const auto& [name, member] : kFields)
        fields.emplace_back(name, &(this->*member));
    return fields;
}

AdmobId AdmobId::FromJson(const nlohmann::json& j) {
    AdmobId id;
    if (!j.is_object()) return id;
    // A missing or non-string value leaves the default: {"ADMOB_APP_ID": 5} changes nothing.
    // contains comes first because j is const, and operator[] on a const object requires the key
    // to exist.
    for (const auto& [name, member] : kFields)
        if (j.contains(name) && j[name].is_string()) id.*member = j[name].get<std::string>();
    return id;
}

std::vector<std::pair<const char*, const std::string*>> AdmobId::MalformedUnits() const {
    std::vector<std::pair<const char*, const std::string*>> bad;
    // The app id is skipped because it is not an ad unit id, so 16 of the 17 entries are tested.
    // The string_view makes the comparison go by text rather than by pointer.
    for (const auto& field : Fields())
        if (std::string_view(field.first) != "ADMOB_APP_ID" && !AdUnitId::IsUnitId(*field.second))
            bad.push_back(field);
    return bad;
}

} // namespace gw
