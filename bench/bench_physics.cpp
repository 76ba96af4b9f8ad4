#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainHeightfieldShape.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainSource.h"

namespace {

using gw::bench::Clock;

// How the seven vehicle stand-ins spend the benchmark.
enum class Bodies {
    Driving, // awake and pushed round over the hills, every box touching the ground
    Resting, // left alone on the ground, free to fall asleep
    Riding,  // awake and driving, but clear of the ground (as a raycast vehicle's chassis rides)
};

// The ground the bodies stand on: the rolling hills of a big map, or the level ground of a mission.
struct Ground {
    int resolution = 513;
    float extent = 512.0f; // metres a side
    float amplitude = 0.08f;
};

// A mission's worth of physics: a heightfield (513 x 513 hills unless told) with seven
// vehicle-sized boxes on it.
struct DrivingScene {
    gw::World world;
    gw::PhysicsWorld physics{world};
    std::vector<gw::Rigidbody*> bodies;
    gw::Terrain* terrain = nullptr;
    Bodies mode;

    explicit DrivingScene(Bodies how = Bodies::Driving, Ground g = {}) : mode(how) {
        gw::Time::Reset();
        gw::GameObject* ground = world.CreateGameObject("Ground");
        ground->transform()->set_position({-g.extent * 0.5f, 0, -g.extent * 0.5f});
        terrain = ground->AddComponent<gw::Terrain>();
        terrain->terrainData = gw::TerrainSource::Generate(g.resolution, {g.extent, 60, g.extent}, 64, 2, 11,
                                                           g.amplitude, 0.1f, 80.0f);
        ground->AddComponent<gw::TerrainCollider>();
        const float clearance = mode == Bodies::Riding ? 8.0f : 1.0f;
        for (int i = 0; i < 7; ++i) {
            const gw::Vector3 at{-60.0f + 20.0f * i, 0, 10.0f * (i % 3)};
            gw::GameObject* o = world.CreateGameObject("Vehicle");
            o->transform()->set_position({at.x, terrain->SampleHeight(at) + clearance, at.z});
            auto* box = o->AddComponent<gw::BoxCollider>();
            box->size = {2.5f, 2.0f, 6.0f};
            auto* rb = o->AddComponent<gw::Rigidbody>();
            rb->mass = 8000.0f;
            rb->useGravity = mode != Bodies::Riding;
            bodies.push_back(rb);
        }
        world.Frame(gw::Time::fixedDeltaTime);
        if (mode != Bodies::Resting)
            for (gw::Rigidbody* rb : bodies)
                rb->body()->setActivationState(DISABLE_DEACTIVATION);
        for (int i = 0; i < 300; ++i)
            Drive();
    }
    ~DrivingScene() {
        world.DestroyAll();
        gw::Time::Reset();
    }

    // Pulls each body towards the middle and pushes it sideways, so it keeps moving over the
    // hills without leaving the map.
    void Push() {
        if (mode == Bodies::Resting) return;
        for (gw::Rigidbody* rb : bodies) {
            const gw::Vector3 p = rb->position();
            const gw::Vector3 inward{-p.x, 0, -p.z};
            const gw::Vector3 sideways{p.z, 0, -p.x};
            rb->AddForce((inward * 0.02f + sideways.normalized() * 0.8f) * rb->mass);
        }
    }
    void Drive() {
        Push();
        physics.Step(gw::Time::fixedDeltaTime);
    }
};

void TimeSteps(benchmark::State& state, DrivingScene& scene) {
    std::vector<double> micros;
    for (auto _ : state) {
        scene.Push();
        const auto start = Clock::now();
        scene.physics.Step(gw::Time::fixedDeltaTime);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    gw::bench::ReportSteps(state, micros, "us");
}

void StepScene(benchmark::State& state, Bodies mode, Ground ground = {}) {
    DrivingScene scene(mode, ground);
    TimeSteps(state, scene);
}

// The worst case: each box lies on about 30 to 80 terrain triangles, and Bullet tests every one.
void BM_PhysicsStepSevenBodiesDrivingOn513Heightfield(benchmark::State& state) {
    StepScene(state, Bodies::Driving);
}
BENCHMARK(BM_PhysicsStepSevenBodiesDrivingOn513Heightfield)->Iterations(5000);

void BM_PhysicsStepSevenBodiesRestingOn513Heightfield(benchmark::State& state) {
    StepScene(state, Bodies::Resting);
}
BENCHMARK(BM_PhysicsStepSevenBodiesRestingOn513Heightfield)->Iterations(5000);

// The same on a mission's level ground of 513 x 513 samples, 128 m a side (25 cm apart).
void BM_PhysicsStepSevenBodiesRestingOn513LevelGround(benchmark::State& state) {
    StepScene(state, Bodies::Resting, {513, 128.0f, 0.0f});
}
BENCHMARK(BM_PhysicsStepSevenBodiesRestingOn513LevelGround)->Iterations(5000);

void BM_PhysicsStepSevenBodiesRidingOver513Heightfield(benchmark::State& state) {
    StepScene(state, Bodies::Riding);
}
BENCHMARK(BM_PhysicsStepSevenBodiesRidingOver513Heightfield)->Iterations(5000);

// A yard's worth of still scenery: 2,000 static boxes, each three levels down a hierarchy (as a
// scene's props are), around the seven bodies riding over the hills. Nothing of the scenery
// moves, so a step should not pay for looking at it.
void BM_PhysicsStepAmongTwoThousandStillColliders(benchmark::State& state) {
    DrivingScene scene(Bodies::Riding);
    for (int group = 0; group < 20; ++group) {
        gw::GameObject* yard = scene.world.CreateGameObject("Yard");
        yard->transform()->set_position({-200.0f + 20.0f * group, 30, 150});
        for (int row = 0; row < 10; ++row) {
            gw::GameObject* shelf = scene.world.CreateGameObject("Shelf");
            shelf->transform()->SetParent(yard->transform(), false);
            shelf->transform()->set_localPosition({0, 0, 3.0f * row});
            for (int i = 0; i < 10; ++i) {
                gw::GameObject* crate = scene.world.CreateGameObject("Crate");
                crate->transform()->SetParent(shelf->transform(), false);
                crate->transform()->set_localPosition({1.5f * i, 0, 0});
                crate->AddComponent<gw::BoxCollider>();
            }
        }
    }
    scene.world.Frame(gw::Time::fixedDeltaTime);
    TimeSteps(state, scene);
}
BENCHMARK(BM_PhysicsStepAmongTwoThousandStillColliders)->Iterations(3000);

// One dig's height write: a 6 x 6 window into the live 513 x 513 map. The collider reads the
// array in place, so this is all it needs; the next step only checks the change log.
void BM_TerrainHeightWrite6x6(benchmark::State& state) {
    DrivingScene scene;
    gw::TerrainData& data = *scene.terrain->terrainData;
    gw::FloatArray2D window(6, 6, 0.3f);
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        const int x = (i * 37) % 500;
        const int y = (i * 53) % 500;
        ++i;
        const auto start = Clock::now();
        data.SetHeights(x, y, window);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    benchmark::DoNotOptimize(data.heights());
    gw::bench::ReportSteps(state, micros, "us");
}
BENCHMARK(BM_TerrainHeightWrite6x6)->Iterations(20000);

// The same write as a dig does it: read the window, lower it, write it back.
void BM_TerrainDig6x6(benchmark::State& state) {
    DrivingScene scene;
    gw::TerrainData& data = *scene.terrain->terrainData;
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        const int x = (i * 37) % 500;
        const int y = (i * 53) % 500;
        ++i;
        const auto start = Clock::now();
        gw::FloatArray2D window = data.GetHeights(x, y, 6, 6);
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column)
                window(row, column) -= 0.001f;
        data.SetHeights(x, y, window);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    benchmark::DoNotOptimize(data.heights());
    gw::bench::ReportSteps(state, micros, "us");
}
BENCHMARK(BM_TerrainDig6x6)->Iterations(20000);

// A physics step right after a dig under the bodies: the collider's refresh of the contacts
// on the written area included.
void BM_PhysicsStepAfterDigUnderABody(benchmark::State& state) {
    DrivingScene scene;
    gw::TerrainData& data = *scene.terrain->terrainData;
    gw::FloatArray2D window(6, 6);
    std::vector<double> micros;
    for (auto _ : state) {
        scene.Push();
        const gw::Vector3 p = scene.bodies[0]->position() - scene.terrain->GetPosition();
        const int x = std::clamp(static_cast<int>(p.x) - 3, 0, 506);
        const int y = std::clamp(static_cast<int>(p.z) - 3, 0, 506);
        window = data.GetHeights(x, y, 6, 6);
        data.SetHeights(x, y, window);
        const auto start = Clock::now();
        scene.physics.Step(gw::Time::fixedDeltaTime);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    gw::bench::ReportSteps(state, micros, "us");
}
BENCHMARK(BM_PhysicsStepAfterDigUnderABody)->Iterations(2000);

// The distance tests run this step between `body`'s shapes and the ground: the triangles and
// plane pieces (one test each) the terrain hands each shape's contact, within the bounds Bullet asks for (the
// shape's box in the ground's frame, widened by the ground's margin) and past its own box test.
int DistanceTestsWithGround(const btDiscreteDynamicsWorld& world, const btRigidBody& body) {
    struct Count : gw::TerrainHeightfieldShape::PieceCallback {
        btVector3 lo, hi;
        int tests = 0;
        void processTriangle(btVector3* v, int, int) override {
            tests += TestTriangleAgainstAabb2(v, lo, hi);
        }
        void processQuad(btVector3* v, int, int) override {
            btVector3 low = v[0], high = v[0];
            for (int i = 1; i < 4; ++i) {
                low.setMin(v[i]);
                high.setMax(v[i]);
            }
            tests += TestAabbAgainstAabb2(low, high, lo, hi);
        }
    };
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const auto* ground =
            dynamic_cast<const gw::TerrainHeightfieldShape*>(objects[i]->getCollisionShape());
        const auto* compound = dynamic_cast<const btCompoundShape*>(body.getCollisionShape());
        if (!ground || !compound) continue;
        const btTransform inGround = objects[i]->getWorldTransform().inverse() * body.getWorldTransform();
        const btVector3 margin(ground->getMargin(), ground->getMargin(), ground->getMargin());
        Count count;
        for (int c = 0; c < compound->getNumChildShapes(); ++c) {
            compound->getChildShape(c)->getAabb(inGround * compound->getChildTransform(c), count.lo,
                                                count.hi);
            count.lo -= margin;
            count.hi += margin;
            ground->ProcessPlanePieces(&count, count.lo, count.hi);
        }
        return count.tests;
    }
    return 0;
}

// A dig under a body resting on a mission's level ground, 256 m a side, and the step that
// follows it, timed together, at 129 to 1025 samples a side (2 m down to 25 cm between samples).
// `samples` is the dig's width in samples, as the game's digs are sized. `tests_per_step` is how
// many distance tests the step runs between that body and the ground, which is what it costs.
void DigAndStep(benchmark::State& state, int samples) {
    const int resolution = static_cast<int>(state.range(0));
    DrivingScene scene(Bodies::Resting, {resolution, 256.0f, 0.0f});
    gw::TerrainData& data = *scene.terrain->terrainData;
    const int last = resolution - 1 - samples;
    const int half = samples / 2;
    int dig = 0;
    std::vector<double> micros;
    double tests = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const gw::Vector3 p = scene.bodies[0]->position() - scene.terrain->GetPosition();
        const float perMetre = static_cast<float>(resolution - 1) / 256.0f;
        const int x = std::clamp(static_cast<int>(p.x * perMetre) - half, 0, last);
        const int y = std::clamp(static_cast<int>(p.z * perMetre) - half, 0, last);
        // As the game digs: the window is set a step below the ground around it, one or two
        // centimetres by turns, so the rim around it is never level.
        gw::FloatArray2D window(samples, samples,
                                0.1f - (1.0f + static_cast<float>(dig % 2)) * 0.01f / 60.0f);
        ++dig;
        data.SetHeights(x, y, window);
        const auto dug = Clock::now();
        // Counted between the dig and the step, off the clock: the ground the step meets.
        tests += DistanceTestsWithGround(*scene.physics.dynamicsWorld(), *scene.bodies[0]->body());
        const auto stepping = Clock::now();
        scene.physics.Step(gw::Time::fixedDeltaTime);
        micros.push_back(
            std::chrono::duration<double, std::micro>(dug - start + (Clock::now() - stepping)).count());
    }
    gw::bench::ReportSteps(state, micros, "us");
    state.counters["tests_per_step"] = tests / static_cast<double>(std::max(dig, 1));
}

// A 6 x 6-sample dig: 10 m wide at 129, so the body lies on the level floor of the pit, but
// 1.25 m at 1025, so the body lies across the pit and its stepped rims: some 2 triangle tests at
// 129, 24 at 1025, each within reach. The box's own contact test keeps each of them cheap, so
// the step should cost within 2x of the 129 figure at every resolution.
void BM_DigAndStepUnderRestingBody(benchmark::State& state) {
    DigAndStep(state, 6);
}
BENCHMARK(BM_DigAndStepUnderRestingBody)->Arg(129)->Arg(257)->Arg(513)->Arg(1025)->Iterations(1000);

// The same dig 10 m wide at every resolution (6 samples at 129, 41 at 1025): the same ground
// under the body, so the cost should not grow with the resolution.
void BM_DigAndStepTenMetresUnderRestingBody(benchmark::State& state) {
    DigAndStep(state, static_cast<int>(10.0f * static_cast<float>(state.range(0) - 1) / 256.0f) + 1);
}
BENCHMARK(BM_DigAndStepTenMetresUnderRestingBody)->Arg(129)->Arg(257)->Arg(513)->Arg(1025)->Iterations(1000);

} // namespace

BENCHMARK_MAIN();
