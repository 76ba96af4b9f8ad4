#include "app/AdNetworkSetup.h"

#include "app/Script.h"
#include "kits/adsdk/AdNetwork.h"

namespace gw {

void RegisterAdScriptVerb() {
    ScriptPlayer::RegisterVerb(
        "ad", [](const std::vector<std::string>& args) { return AdNetwork::Instance().Command(args); });
}

int LoadAdNetworkProfile(const Options& options, std::string& error) {
    if (options.adsNetwork.empty()) return 0;
    auto profile = AdProfile::Load(options.adsNetwork, error);
    if (!profile) return 3;
    AdNetwork::Instance().UseProfile(std::move(*profile));
    return 0;
}

} // namespace gw
