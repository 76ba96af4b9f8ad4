#include "app/AdNetworkSetup.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "game/ads/ConnectivityCheck.h"
#include "kits/adsdk/AdNetwork.h"
#include "kits/analytics/AnalyticsService.h"

namespace gw {
namespace {
// "analytics print": one line "analytics event = NAME" per event kept so far, in order.
std::string AnalyticsCommand(const std::vector<std::string>& args) {
    if (args.size() != 1 || args[0] != "print") return "usage: analytics print";
    std::ifstream in(AnalyticsService::EventsFile());
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        const std::string name = event.is_object() && event.contains("name") && event["name"].is_string()
                                     ? event["name"].get<std::string>()
                                     : std::string("?");
        std::printf("analytics event = %s\n", name.c_str());
    }
    return {};
}
} // namespace

void RegisterAdScriptVerb() {
    ScriptPlayer::RegisterVerb(
        "ad", [](const std::vector<std::string>& args) { return AdNetwork::Instance().Command(args); });
    ScriptPlayer::RegisterVerb("analytics", AnalyticsCommand);
}

int LoadAdNetworkProfile(const Options& options, std::string& error) {
    if (!options.adsNetwork.empty()) {
        auto profile = AdProfile::Load(options.adsNetwork, error);
        if (!profile) return 3;
        AdNetwork::Instance().UseProfile(std::move(*profile));
    }
    // A window run asks the settings' web page; a headless run takes the profile's answer.
    ConnectivityCheck::SetAnswer(
        options.headless ? std::optional<bool>(AdNetwork::Instance().profile().connectivity) : std::nullopt);
    return 0;
}

} // namespace gw
