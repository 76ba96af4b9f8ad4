// Whole-frame and vehicle-physics timings of the real game: the gameplay scene in mission 17
// (rigs, director, digging, physics, sounds), and seven raycast vehicles on a 513 x 513 heightfield.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainSource.h"
#include "game/shell/GlobalScripts.h"
#include "kits/vehicle/ShowcaseCamera.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"

namespace gw {
namespace {

using bench::Clock;

// Warms the scene up, then reads the clock around each whole frame itself, so ReportSteps gets one
// sample per frame rather than one mean over the run.
void BM_Mission17Frame(benchmark::State& state) {
    // A sink that does nothing keeps log output out of the timings. The old one goes back last,
    // after the world is torn down, so teardown is silent too.
    const auto previous = Debug::SetSink([](std::string_view) {});
    Time::Reset();
    Input::Reset();
    const auto scenes = std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "scenes";
    SceneManager::SetBuildScenes({{"PlayroundView_2022", scenes / "PlayroundView_2022.json"}});
    GlobalScripts::CurrLevelIndex = 17;
    {
        World world;
        // Built on the world and declared after it, so it is destroyed first.
        PhysicsWorld physics(world);
        // LoadScene(0) names the only entry in the build list above; the load itself is carried
        // out here, when the world calls the hook, so the hook must be in place before the first
        // Frame.
        world.onSceneChange = [&] { SceneManager::ProcessPending(world); };
        SceneManager::LoadScene(0);
        for (int i = 0; i < 120; ++i)
            world.Frame(1.0 / 60.0); // past the intro and the camera orbit
        // The player works the arm and bucket the whole time.
        Input::SetAxis("Joystick Move Y", 0.5f);
        Input::SetAxis("Horizontal", 0.3f);
        std::vector<double> micros;
        for (auto _ : state) {
            const auto start = Clock::now();
            world.Frame(1.0 / 60.0);
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        bench::ReportSteps(state, micros, "us");
        // The lambda holds a reference to the local world, so it is dropped while that world still
        // exists.
        world.onSceneChange = nullptr;
    }
    SceneManager::Reset();
    Input::Reset();
    Debug::SetSink(previous);
}
// The fixed count makes each run cover the same stretch of play: 2000 frames at 1/60 s, about 33
// s.
BENCHMARK(BM_Mission17Frame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The gameplay scene read from its file and built for mission 17, up to the point where every
// object has woken and every collider is in the physics world: what a mission start costs before
// its first frame.
void BM_ReadAndBuildGameplayScene(benchmark::State& state) {
    const auto previous = Debug::SetSink([](std::string_view) {});
    Time::Reset();
    GlobalScripts::CurrLevelIndex = 17;
    const auto file =
        std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets" / "scenes" / "PlayroundView_2022.json";
    std::vector<double> micros;
    for (auto _ : state) {
        // A fresh world for each pass, made before the clock is read: micros covers only reading
        // and building, while the library's own timer also counts this set-up.
        World world;
        PhysicsWorld physics(world);
        const auto start = Clock::now();
        std::string error;
        if (!bench::ReadAndBuildScene(file, world, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        state.PauseTiming();
        // Objects go while the physics world is still alive, with the library's timer stopped.
        world.DestroyAll();
        state.ResumeTiming();
    }
    // Empty when the very first build failed, which leaves nothing to report.
    if (!micros.empty()) bench::ReportSteps(state, micros, "us");
    Debug::SetSink(previous);
}
BENCHMARK(BM_ReadAndBuildGameplayScene)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_SevenVehiclesPhysicsStep(benchmark::State& state) {
    Time::Reset();
    Input::Reset();
    World world;
    PhysicsWorld physics(world);
    GameObject* ground = world.CreateGameObject("Terrain");
    auto* terrain = ground->AddComponent<Terrain>();
    // 513 samples over 1000 m puts them about 1.95 m apart.
    terrain->terrainData =
        TerrainSource::Generate(513, {1000.0f, 60.0f, 1000.0f}, 64, 1, 3, 0.05f, 0.2f, 120.0f);
    // Moves the terrain back by half its side, so it spans -500 to 500 and the trucks stand near
    // its middle.
    ground->transform()->set_position({-500.0f, 0.0f, -500.0f});
    ground->AddComponent<TerrainCollider>();
    auto* showcase = world.CreateGameObject("Showcase")->AddComponent<ShowcaseCamera>();
    GameObject* canvas = world.CreateGameObject("VKTCanvas");
    world.CreateGameObject("VehicleKit")->AddComponent<VehicleSceneManager>()->drivingCanvas = canvas;
    for (int v = 0; v < 7; ++v) {
        GameObject* truck = world.CreateGameObject("Truck");
        // 30 m apart and centred on zero: -90 for the first truck, 90 for the seventh.
        const float x = -90.0f + 30.0f * static_cast<float>(v);
        truck->transform()->set_position({x, terrain->SampleHeight({x, 0, 0}) + 1.0f, 0.0f});
        truck->AddComponent<Rigidbody>()->mass = 9000.0f;
        auto* box = truck->AddComponent<BoxCollider>();
        // The box spans 0.4 to 1.6 m above the truck's origin, while wheels of radius 0.6 centred
        // at 0.6 reach down to 0, so the chassis starts clear of the ground.
        box->center = {0, 1.0f, 0};
        box->size = {2.4f, 1.2f, 7.0f};
        auto* vehicle = truck->AddComponent<VehicleController>();
        vehicle->wheelRadius = 0.6f;
        for (Vector3 corner :
             {Vector3{-1.2f, 0.6f, 2.6f}, {1.2f, 0.6f, 2.6f}, {-1.2f, 0.6f, -2.4f}, {1.2f, 0.6f, -2.4f}}) {
            GameObject* wheel = world.CreateGameObject("Wheel", truck->transform());
            wheel->transform()->set_localPosition(corner);
            vehicle->wheels.push_back(wheel->transform());
        }
        if (v == 0) showcase->target = truck->transform();
    }
    Input::SetAxis("Throttle", 1.0f); // the player's truck drives; the others idle on their wheels
    // One second of whole frames brings the trucks down from their metre of clearance before
    // timing starts.
    for (int i = 0; i < 60; ++i)
        world.Frame(1.0 / 60.0);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        // Steps physics directly instead of through Frame, so the rest of a frame's work stays out
        // of the figure.
        physics.Step(Time::fixedDeltaTime);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    bench::ReportSteps(state, micros, "us");
    Input::Reset();
}
BENCHMARK(BM_SevenVehiclesPhysicsStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace gw

BENCHMARK_MAIN();
