#include "bench/BenchSupport.h"
#include "engine/prefs/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Stores live on the same disk as a real data dir would, so the sync cost is the real one.
fs::path MakeStoreDir() {
    return gw::bench::MakeTempDir("gw-bench-prefs");
}

// One SetInt of a changed value: a committed, fully synced transaction. A game saves a setting
// on a click or at a checkpoint, so the median call is what a player waits for.
void BM_SetIntDurable(benchmark::State& state) {
    const fs::path dir = MakeStoreDir();
    if (dir.empty() || !gw::PlayerPrefs::Open(dir / "prefs.sqlite3")) {
        state.SkipWithError("could not open a store");
        return;
    }
    std::vector<double> millis;
    int value = 0;
    for (auto _ : state) {
        const auto start = gw::bench::Clock::now();
        gw::PlayerPrefs::SetInt("CurrLevelIndex", ++value);
        millis.push_back(std::chrono::duration<double, std::milli>(gw::bench::Clock::now() - start).count());
    }
    gw::bench::ReportSteps(state, millis, "ms");
    gw::PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Reads are served from memory; game code reads keys every frame.
void BM_GetIntCached(benchmark::State& state) {
    const fs::path dir = MakeStoreDir();
    if (dir.empty() || !gw::PlayerPrefs::Open(dir / "prefs.sqlite3")) {
        state.SkipWithError("could not open a store");
        return;
    }
    constexpr int kKeys = 200;
    for (int i = 0; i < kKeys; ++i)
        gw::PlayerPrefs::SetInt("mission" + std::to_string(i) + "_stars", i % 4);
    gw::PlayerPrefs::Close();
    if (!gw::PlayerPrefs::Open(dir / "prefs.sqlite3")) {
        state.SkipWithError("could not reopen the store");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(gw::PlayerPrefs::GetInt("mission137_stars"));
    gw::PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_GetIntCached);

} // namespace

BENCHMARK_MAIN();
