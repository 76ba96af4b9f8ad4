#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {
namespace {

constexpr int kObjects = 10000;

// The least a per-frame component can do: read the clock and keep a running total.
class Spinner : public Component {
  public:
    float angle = 0.0f;
    float speed = 90.0f;
    Ref<GameObject> next;
    void Update() override { angle += speed * Time::deltaTime; }
};

GW_COMPONENT(Spinner) {
    t.field("angle", &Spinner::angle).field("speed", &Spinner::speed).field("next", &Spinner::next);
}

// One frame of a world whose only work is 10,000 Update calls; the per-component figure is the
// frame's cost shared out over them.
void BM_UpdateDispatch(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < kObjects; ++i)
        world.CreateGameObject("Spinner " + std::to_string(i))->AddComponent<Spinner>();
    world.Frame(1.0 / 60.0);
    for (auto _ : state)
        world.Frame(1.0 / 60.0);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

// A scene the size of a busy level: every object placed and turned, a component with fields, and
// a reference to another object, in groups of a parent and nine children.
std::string SceneText() {
    std::string text = R"({"name": "Bench", "objects": [)";
    for (int group = 0; group < kObjects / 10; ++group) {
        if (group) text += ",";
        const int id = group * 10;
        text += R"({"id": )" + std::to_string(id) + R"(, "name": "Group )" + std::to_string(group) +
                R"(", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [{"type": "Spinner",
                "fields": {"speed": 45.5, "next": )" +
                std::to_string((id + 10) % kObjects) + R"(}}], "children": [)";
        for (int child = 1; child < 10; ++child) {
            if (child > 1) text += ",";
            text += R"({"id": )" + std::to_string(id + child) + R"(, "name": "Part )" +
                    std::to_string(child) + R"(", "position": [0, )" + std::to_string(child) +
                    R"(, 0], "scale": [1, 1, 1],
                    "components": [{"type": "Spinner", "fields": {"angle": 10, "next": )" +
                    std::to_string(id) + "}}]}";
        }
        text += "]}";
    }
    return text + "]}";
}

// Reading, parsing and building a 10,000-object scene file up to the point where every object has
// woken (what a scene load costs before its first frame).
void BM_LoadScene10k(benchmark::State& state) {
    const std::filesystem::path folder = bench::MakeTempDir("gw-bench");
    if (folder.empty()) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    const std::filesystem::path file = folder / "Bench.json";
    std::ofstream(file, std::ios::binary) << SceneText();
    Time::Reset();
    World world;
    for (auto _ : state) {
        std::string error;
        if (!bench::ReadAndBuildScene(file, world, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        world.DestroyAll();
        state.ResumeTiming();
    }
    state.counters["objects"] = kObjects;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace gw

BENCHMARK_MAIN();
