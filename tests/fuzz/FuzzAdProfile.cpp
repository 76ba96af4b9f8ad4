// The simulated ad network's profile reader, and the answers a profile gives.
#include "kits/adsdk/AdProfile.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gw::fuzz::Quiet();
    std::string error;
    const auto profile = gw::AdProfile::Parse(gw::fuzz::Text(data, size), "network.json", error);
    if (!profile) return 0;
    for (const auto& [unit, answers] : profile->units) {
        for (size_t i = 0; i < 4; ++i)
            (void)profile->AnswerFor(unit, i);
        (void)profile->LatencyFor(unit);
        (void)profile->AutoCloseFor(unit);
    }
    return 0;
}
