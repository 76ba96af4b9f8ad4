// The build settings reader.
#include "engine/core/BuildSettings.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gw::fuzz::Quiet();
    std::string error;
    if (gw::BuildSettings::Parse(gw::fuzz::Text(data, size), "settings.json", error)) {
        // What the game asks of them afterwards.
        (void)gw::BuildSettings::GetString("urls/privacyPolicy");
        (void)gw::BuildSettings::GetString("ads/test/ADMOB_APP_ID");
        (void)gw::BuildSettings::GetString("connectivityCheck");
    }
    return 0;
}
