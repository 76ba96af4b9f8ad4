#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/FloatArray3D.h"
#include "engine/terrain/RectInt.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/earthmoving/DigWindow.h"
#include "game/earthmoving/UpDownGroundT.h"

namespace gw {
namespace {

using bench::Clock;

size_t Cells(const Terrain& t) {
    const size_t h = static_cast<size_t>(t.heightmapResolution) * static_cast<size_t>(t.heightmapResolution);
    const size_t a = static_cast<size_t>(t.alphamapResolution) * static_cast<size_t>(t.alphamapResolution) *
                     static_cast<size_t>(t.alphamapLayers);
    return h + a;
}

// The gameplay scene as shipped, with its largest mission terrain built (shown, so it makes its
// maps and dig sites as in a mission). Null with the reason when the scene cannot be read.
struct GameplayScene {
    World world;
    Terrain* largest = nullptr;
    std::string error;

    GameplayScene() {
        Debug::SetSink([](std::string_view) {});
        if (!bench::ReadAndBuildScene(std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "scenes" /
                                          "PlayroundView_2022.json",
                                      world, error))
            return;
        const UpDownGroundT* keeper = world.FindObjectOfType<UpDownGroundT>(true);
        if (!keeper) {
            error = "the scene has no UpDownGroundT";
            return;
        }
        for (const Ref<Terrain>& t : keeper->Terrain)
            if (t && (!largest || Cells(*t) > Cells(*largest))) largest = t.get();
        if (!largest) {
            error = "the scene has no mission terrains";
            return;
        }
        largest->gameObject()->SetActive(true);
    }
};

void ReportSize(benchmark::State& state, const TerrainData& d) {
    state.counters["heights"] = d.heightmapResolution();
    state.counters["alphamap"] = d.alphamapResolution();
    state.counters["layers"] = d.alphamapLayers();
}

// The keeper's work at a mission's first frame (two reads of the height map, one of the texture
// layers) and at every restore (both written back), against memcpy of the same bytes between
// buffers that already exist. Timed: the keeper; the ratio is keeper time over memcpy time, both
// measured in the same iterations.
void BM_SnapshotAndRestoreLargestMissionTerrain(benchmark::State& state) {
    GameplayScene scene;
    if (!scene.largest) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    TerrainData& d = *scene.largest->terrainData;
    const int n = d.heightmapResolution();
    const int a = d.alphamapResolution();
    const size_t heightBytes = static_cast<size_t>(n) * static_cast<size_t>(n) * sizeof(float);
    const size_t layerBytes = static_cast<size_t>(a) * static_cast<size_t>(a) *
                              static_cast<size_t>(d.alphamapLayers()) * sizeof(float);
    std::vector<char> source(2 * heightBytes + layerBytes, 1);
    std::vector<char> target(source.size());
    double keeperSeconds = 0.0, memcpySeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        FloatArray2D heights = d.GetHeights(0, 0, n, n);
        FloatArray2D heightMapBackup = d.GetHeights(0, 0, n, n);
        FloatArray3D alphaMapBackup = d.GetAlphamaps(0, 0, a, a);
        d.SetHeights(0, 0, heightMapBackup);
        d.SetAlphamaps(0, 0, alphaMapBackup);
        benchmark::DoNotOptimize(heights.data());
        const auto middle = Clock::now();
        // Snapshot: heights twice and the layers once; restore: heights and layers once more.
        std::memcpy(target.data(), source.data(), 2 * heightBytes + layerBytes);
        std::memcpy(source.data(), target.data() + heightBytes, heightBytes + layerBytes);
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        const double keeper = std::chrono::duration<double>(middle - start).count();
        keeperSeconds += keeper;
        memcpySeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(keeper);
    }
    ReportSize(state, d);
    state.counters["bytes"] = static_cast<double>(3 * heightBytes + 2 * layerBytes);
    state.counters["memcpy_us"] =
        benchmark::Counter(memcpySeconds * 1e6 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = memcpySeconds > 0.0 ? keeperSeconds / memcpySeconds : 0.0;
}
BENCHMARK(BM_SnapshotAndRestoreLargestMissionTerrain)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a renderer does after a dig: ask the change log what moved since it last looked and copy
// that rectangle of heights (with one sample of margin, for the normals) into its upload buffer.
class HeightUpload {
  public:
    explicit HeightUpload(const TerrainData& d) : data_(d), seen_(d.heightChanges().version()) {}
    size_t Take() {
        const RectInt changed = data_.heightChanges().ChangedSince(seen_);
        if (changed.empty()) return 0;
        const int n = data_.heightmapResolution();
        const int x0 = std::max(0, changed.x - 1), z0 = std::max(0, changed.y - 1);
        const int x1 = std::min(n, changed.xMax() + 1), z1 = std::min(n, changed.yMax() + 1);
        staging_.resize(static_cast<size_t>(x1 - x0) * static_cast<size_t>(z1 - z0));
        float* out = staging_.data();
        for (int z = z0; z < z1; ++z, out += x1 - x0)
            std::memcpy(out, data_.heights() + static_cast<size_t>(z) * n + x0,
                        sizeof(float) * size_t(x1 - x0));
        return staging_.size();
    }

  private:
    const TerrainData& data_;
    std::uint64_t seen_;
    std::vector<float> staging_;
};

// One excavator dig (length 4, SmoothArea 2) on the mission 17 terrain, then the terrain
// collider's part of the next physics step (it reads the heights in place and wakes what rests on
// the written area) and the renderer's upload of the changed rectangle.
void BM_DigWithColliderAndUpload(benchmark::State& state) {
    Time::Reset();
    Debug::SetSink([](std::string_view) {});
    World world;
    PhysicsWorld physics(world);
    GameObject* ground = world.CreateGameObject("MissionTerrain17");
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->heightmapResolution = 129;
    terrain->size = {32.0f, 20.0f, 32.0f};
    terrain->baseHeight = 0.5f;
    terrain->alphamapResolution = 64;
    terrain->alphamapLayers = 2;
    ground->AddComponent<TerrainCollider>();
    world.ActivatePending();
    physics.Step(0.02f);
    TerrainData& d = *terrain->terrainData;
    HeightUpload upload(d);
    const Vector3 points[] = {{16.0f, 0.0f, 16.0f}, {12.3f, 0.0f, 17.9f}, {19.6f, 0.0f, 14.2f}};
    size_t i = 0;
    size_t uploaded = 0;
    for (auto _ : state) {
        const DigWindow window(points[i++ % 3], d.size(), d.heightmapResolution(), d.heightmapResolution(),
                               UpDownGroundT::kExcavatorDig, UpDownGroundT::kExcavatorDig, 2);
        window.Apply(d, UpDownGroundT::kDigStep);
        physics.Step(0.02f);
        uploaded += upload.Take();
    }
    state.counters["uploaded_samples"] =
        benchmark::Counter(static_cast<double>(uploaded) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DigWithColliderAndUpload)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same without the physics step and the upload: the dig alone.
void BM_DigOnly(benchmark::State& state) {
    TerrainData d(129, {32.0f, 20.0f, 32.0f}, 64, 2);
    for (auto _ : state) {
        const DigWindow window({16.0f, 0.0f, 16.0f}, d.size(), 129, 129, UpDownGroundT::kExcavatorDig,
                               UpDownGroundT::kExcavatorDig, 2);
        window.Apply(d, UpDownGroundT::kDigStep);
    }
}
BENCHMARK(BM_DigOnly)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace gw

BENCHMARK_MAIN();
