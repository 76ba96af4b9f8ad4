#pragma once
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

// What every benchmark program shares: the clock, the step statistics, a scratch folder and a
// scene load.
namespace gw::bench {

using Clock = std::chrono::steady_clock;

// The sample `fraction` of the way through the sorted samples: 0.5 the median, 0.99 the 99th
// percentile. 0 when there are none.
inline double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    const auto at =
        samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

// Timed steps as `median_<unit>` and `p99_<unit>`, since a mean hides the slow ones.
inline void ReportSteps(benchmark::State& state, const std::vector<double>& samples,
                        const std::string& unit) {
    state.counters["median_" + unit] = Percentile(samples, 0.5);
    state.counters["p99_" + unit] = Percentile(samples, 0.99);
}

// A fresh folder under the system's temp directory, on the same disk a real data folder would be;
// empty when none can be made. The caller removes it.
inline std::filesystem::path MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// What a scene load costs before its first frame: the file read and parsed, every object built
// and woken. False, with the reason, when the file cannot be read or built.
inline bool ReadAndBuildScene(const std::filesystem::path& file, World& world, std::string& error) {
    auto scene = SceneFile::Read(file, error);
    if (!scene || !scene->Instantiate(world, error)) return false;
    world.ActivatePending();
    return true;
}

} // namespace gw::bench
