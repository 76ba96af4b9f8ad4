// Frame times of the window build on whatever OpenGL the display offers (software GL under Xvfb
// on a test machine): the gameplay scene in mission 17 drawn at 1280 x 720 with its interface, the
// same with the game's own frame work, and a dig on a mission terrain, which should send only the
// rows it changed to the GPU.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <imgui.h>

#include "bench/BenchSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TerrainBake.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiTextPainter.h"
#include "engine/render/Window.h"
#include "engine/render/WorldLabels.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/shell/GlobalScripts.h"

namespace gw {
namespace {

using bench::Clock;

// The game in mission 17 two seconds in, with a window and everything that draws on it.
class Stage {
  public:
    static Stage* Get() {
        static std::unique_ptr<Stage> stage;
        if (!stage && std::getenv("DISPLAY")) {
            stage = std::make_unique<Stage>();
            if (!stage->ready) stage.reset();
        }
        return stage.get();
    }

    Stage() {
        Debug::SetSink([](std::string_view) {});
        Time::Reset();
        Input::Reset();
        const auto assets = std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets";
        Application::Configure(false, std::filesystem::temp_directory_path() / "gw-bench-render",
                               assets / "streaming");
        SceneManager::SetBuildScenes({{"PlayroundView_2022", assets / "scenes" / "PlayroundView_2022.json"}});
        GlobalScripts::CurrLevelIndex = 17;
        std::string error;
        Window::Settings settings;
        settings.vsync = false;
        if (!window.Open(settings, error) || !imgui.Init(window) || !scene.Init(assets / "meshes", {}, error))
            return;
        text.emplace(imgui.fonts());
        painter.emplace(*text);
        world.onSceneChange = [this] { SceneManager::ProcessPending(world); };
        world.onRender = [this] { Draw(); };
        SceneManager::LoadScene(0);
        for (int i = 0; i < 120; ++i)
            world.Frame(1.0 / 60.0);
        ready = true;
    }

    // One picture: the scene, then the interface over it, finished and shown.
    void Draw() {
        int w = 0, h = 0;
        window.DrawableSize(w, h);
        scene.Draw(world, w, h);
        imgui.BeginFrame();
        layout.Build(world, w, h, [this](const std::string& t, float size, float wrap) {
            return text->Measure(t, size, wrap);
        });
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        if (scene.view()) WorldLabels::Draw(list, world, *scene.view(), layout, *text);
        painter->Draw(list, layout, nullptr, nullptr);
        imgui.EndFrame();
        window.Swap();
    }

    Window window;
    ImGuiLayer imgui;
    SceneRenderer scene;
    World world;
    PhysicsWorld physics{world};
    UiLayout layout;
    std::optional<UiTextPainter> text;
    std::optional<UiPainter> painter;
    bool ready = false;
};

// Processor time of the whole process (the software rasteriser's threads included), in ms.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void ReportMedian(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    const double median = bench::Percentile(std::move(ms), 0.5);
    state.counters["median_ms"] = median;
    state.counters["median_fps"] = 1000.0 / median;
}

// Drawing alone: what the renderer costs a frame.
void BM_DrawGameplayFrame(benchmark::State& state) {
    Stage* stage = Stage::Get();
    if (!stage) {
        state.SkipWithError("needs a display with OpenGL 3.3 (run under xvfb-run)");
        return;
    }
    std::vector<double> ms;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        const auto start = Clock::now();
        stage->Draw();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // The work a frame takes on all cores together; steadier than the wall clock on a busy machine.
    state.counters["all_threads_cpu_ms"] = (ProcessCpuMs() - cpuStart) / static_cast<double>(ms.size());
    state.counters["instances"] = static_cast<double>(stage->scene.objects().drawnInstances());
    ReportMedian(state, std::move(ms));
}
BENCHMARK(BM_DrawGameplayFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole frame as the player gets it: the game's work (the arm moving, physics, digging) and
// the drawing.
void BM_PlayGameplayFrame(benchmark::State& state) {
    Stage* stage = Stage::Get();
    if (!stage) {
        state.SkipWithError("needs a display with OpenGL 3.3 (run under xvfb-run)");
        return;
    }
    Input::SetAxis("Joystick Move Y", 0.5f);
    Input::SetAxis("Horizontal", 0.3f);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        stage->world.Frame(1.0 / 60.0);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    Input::SetAxis("Joystick Move Y", 0.0f);
    Input::SetAxis("Horizontal", 0.0f);
    ReportMedian(state, std::move(ms));
}
BENCHMARK(BM_PlayGameplayFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bucket's bite out of mission 17's terrain every frame: what reaches the GPU is the bitten
// rows, each only as wide as the bite, against the whole map a full upload would send.
void BM_DigReupload(benchmark::State& state) {
    Stage* stage = Stage::Get();
    if (!stage) {
        state.SkipWithError("needs a display with OpenGL 3.3 (run under xvfb-run)");
        return;
    }
    GameObject* patch = stage->world.Find("MissionTerrain17");
    Terrain* terrain = patch ? patch->GetComponent<Terrain>() : nullptr;
    if (!terrain || !terrain->terrainData) {
        state.SkipWithError("the scene has no MissionTerrain17");
        return;
    }
    TerrainData& data = *terrain->terrainData;
    const int res = data.heightmapResolution();
    constexpr int kBite = 9;
    std::vector<double> ms;
    double bytes = 0, rows = 0, full = 0;
    int n = 0;
    for (auto _ : state) {
        const int x = res / 2 - kBite / 2 + (n % 5) - 2;
        FloatArray2D bite = data.GetHeights(x, res / 2 - kBite / 2, kBite, kBite);
        for (int r = 0; r < kBite; ++r)
            for (int c = 0; c < kBite; ++c)
                bite(r, c) -= 0.0005f;
        data.SetHeights(x, res / 2 - kBite / 2, bite);
        const auto start = Clock::now();
        stage->Draw();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        bytes += static_cast<double>(stage->scene.uploads().heightBytes);
        rows += stage->scene.uploads().heightRows;
        full += stage->scene.uploads().fullUploads;
        ++n;
    }
    state.counters["height_bytes_per_dig"] = bytes / n;
    state.counters["rows_per_dig"] = rows / n;
    state.counters["full_uploads"] = full;
    state.counters["full_map_bytes"] = static_cast<double>(res) * res * sizeof(float);
    ReportMedian(state, std::move(ms));
}
BENCHMARK(BM_DigReupload)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// An excavator's two belts (five tread points each) crawling over a mission terrain at 3 m/s:
// the bake packs the ground under them each frame and bakes again only the samples whose look
// changed, against baking the whole terrain afresh.
void BM_TreadPress(benchmark::State& state) {
    TerrainData data(129, {32.0f, 20.0f, 32.0f}, 64, 2);
    data.SetHeights(0, 0, FloatArray2D(129, 129, 0.5f));
    TerrainBake bake;
    auto start = Clock::now();
    bake.Reset(data);
    const double fullMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    constexpr float kPerFrame = 0.05f;
    std::vector<double> ms;
    double texels = 0, rebaked = 0;
    float z = 6.0f;
    for (auto _ : state) {
        std::vector<TerrainBake::Tread> treads;
        for (const float x : {14.6f, 17.4f})
            for (int i = 0; i < 5; ++i)
                treads.push_back({{x, 10.0f, z + static_cast<float>(i)}, 0.4f, kPerFrame});
        start = Clock::now();
        const RectInt r = bake.Press(data, treads);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        texels += static_cast<double>(r.width) * r.height;
        rebaked += r.empty() ? 0 : 1;
        z = z + kPerFrame > 22.0f ? 6.0f : z + kPerFrame;
    }
    const double n = static_cast<double>(ms.size());
    state.counters["texels_baked_per_frame"] = texels / n;
    state.counters["frames_baking_share"] = rebaked / n;
    state.counters["full_bake_ms"] = fullMs;
    ReportMedian(state, std::move(ms));
}
BENCHMARK(BM_TreadPress)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace gw

BENCHMARK_MAIN();
