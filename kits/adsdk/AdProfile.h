#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kits/adsdk/InitializationStatus.h"

namespace gw {

// How the simulated ad network behaves in a run (`--ads-network FILE`):
//   {
//     "adapters":    {"adsdk.MobileAds": {"state": 1, "description": "Ready"}, ...},  (in this order)
//     "initLatency": 0.1,     seconds until initialisation completes
//     "latency":     0.5,     seconds from a load request to its answer
//     "autoClose":   5,       seconds a shown full-screen ad stays; 0 = until "ad close"
//     "connectivity": false,  what a headless run's connectivity check answers (no web page is asked)
//     "units": {
//       "ca-app-pub-...": {"answers": ["noFill", {"noFill": "text"}, "fill"], "latency": 1, "autoClose": 2}
//     }
//   }
// Each load of a unit takes its next answer; the last answer repeats. A unit not listed always
// fills. Every key is optional.
class AdProfile {
  public:
    struct Answer {
        bool fill = true;
        std::string failure; // the failure text of a no fill
    };
    struct Unit {
        std::vector<Answer> answers;
        std::optional<double> latency;
        std::optional<double> autoClose;
    };

    static constexpr const char* kDefaultFailure = "No fill.";

    std::vector<InitializationStatus::Entry> adapters;
    double initLatency = 0.1;
    double latency = 0.5;
    double autoClose = 5.0;
    bool connectivity = false;
    std::map<std::string, Unit, std::less<>> units;

    // The profile of a run without a file: one ready adapter of the network itself, every unit fills.
    static AdProfile Default();
    // On bad data returns nothing and names the file, the JSON path and the reason in `error`.
    static std::optional<AdProfile> Parse(const std::string& text, const std::string& name,
                                          std::string& error);
    static std::optional<AdProfile> Load(const std::filesystem::path& file, std::string& error);

    // The answer to the `index`-th load of `unitId` (from 0).
    Answer AnswerFor(const std::string& unitId, size_t index) const;
    double LatencyFor(const std::string& unitId) const;
    double AutoCloseFor(const std::string& unitId) const;
};

} // namespace gw
