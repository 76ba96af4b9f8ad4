/*
 * Checks that physics components described as scene JSON arrive in the world with their values and
 * behave accordingly. Load turns the text into objects, a few steps or seconds are simulated, and
 * the results are read back through field text, the contact log, raycasts and terrain heights. The
 * height map test also points the application's asset paths and the debug sink, both shared by the
 * whole process, at its own folder and list, and puts them back at the end.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/PhysicsTestScene.h"

namespace gw::test {
namespace {

class PhysicsSceneDataTest : public PhysicsScene {
  protected:
    // Returns void because ASSERT_TRUE needs that; a failure there leaves Load but not the test
    // that called it. Malformed JSON throws from parse before anything is created.
    void Load(const char* text) {
        auto scene = SceneFile::FromJson(nlohmann::json::parse(text), "physics-test");
        std::string error;
        ASSERT_TRUE(scene->Instantiate(world, error)) << error;
    }
    // Goes through the type's field table, the text form of the value being what is compared: a
    // vector reads as "2 1 2". An unknown name gives a marker text, so the comparison fails with a
    // readable message.
    static std::string Field(const Component& c, const char* name) {
        const FieldInfo* f = c.type().FindField(name);
        return f ? f->toText(c) : "<no field>";
    }
};

TEST_F(PhysicsSceneDataTest, ASceneDeclaresTerrainBodiesAndTriggers) {
    // With no amplitude the terrain is level at 0.25 * 20 = 5 m. Goal fills 7.5 to 8.5 m right
    // above it, so Crate, dropped from 12 m, must pass through it before landing, which gives one
    // enter, one exit and one collision.
    Load(R"({"objects": [
        {"name": "Ground", "position": [-32, 0, -32], "components": [
            {"type": "Terrain", "fields": {"heightmapResolution": 65, "size": [64, 20, 64],
                                           "baseHeight": 0.25, "amplitude": 0, "seed": 3}},
            {"type": "TerrainCollider"}]},
        {"name": "Crate", "position": [0, 12, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [2, 1, 2]}},
            {"type": "Rigidbody", "fields": {"mass": 2.5, "drag": 0.1, "useGravity": true}},
            {"type": "ContactRecorder"}]},
        {"name": "Goal", "position": [0, 8, 0], "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 1, 4]}},
            {"type": "ContactRecorder"}]},
        {"name": "Post", "position": [20, 5, 0], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 4, "direction": 1}},
            {"type": "SphereCollider", "fields": {"radius": 1.5, "center": [0, 3, 0]}},
            {"type": "MeshCollider", "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]],
                                                "triangles": [0, 1, 2], "convex": false}}]},
        {"name": "Gate", "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true, "constraints": 126}}]}
    ]})");
    Simulate(3.0f);

    GameObject* crate = world.Find("Crate");
    const Rigidbody* rb = crate->GetComponent<Rigidbody>();
    EXPECT_EQ(Field(*rb, "mass"), "2.5");
    EXPECT_EQ(Field(*crate->GetComponent<BoxCollider>(), "size"), "2 1 2");
    EXPECT_EQ(Field(*world.Find("Gate")->GetComponent<Rigidbody>(), "constraints"), "126");
    EXPECT_EQ(Field(*world.Find("Goal")->GetComponent<Collider>(), "isTrigger"), "true");
    EXPECT_EQ(Count("Goal.enter:Crate"), 1);
    EXPECT_EQ(Count("Goal.exit:Crate"), 1);
    EXPECT_EQ(Count("Crate.collide:Ground"), 1);
    // The box's centre sits half a metre above its object, so the object rests on the ground.
    EXPECT_NEAR(crate->transform()->position().y, 5.0f, 0.05f);

    RaycastHit hit;
    // Post stands at 5 m and carries three colliders. The sphere's top is at 5 + 3 + 1.5 = 9.5 m,
    // above the triangle at 5 m and the capsule, which reaches 7 m at most, so the ray meets the
    // sphere first.
    ASSERT_TRUE(Physics::Raycast({20, 20, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->typeName(), "SphereCollider");
    EXPECT_NEAR(hit.point.y, 9.5f, 1e-3f);
}

TEST_F(PhysicsSceneDataTest, ATerrainReadsARawHeightMapFromTheAssetsFolder) {
    const auto assets = std::filesystem::temp_directory_path() / "gw-physics-assets";
    std::filesystem::create_directories(assets / "streaming");
    std::filesystem::create_directories(assets / "terrains");
    {
        // Writes nine 16-bit samples, low byte first: 0x00 0x80 reads as 0x8000, about half
        // height. Sample 4 is the middle of the 3 x 3 grid and is zero. The enclosing block closes
        // the stream, so the data is on disk before the scene reads it.
        std::ofstream out(assets / "terrains" / "pit.r16", std::ios::binary);
        for (int i = 0; i < 9; ++i)
            out.put(static_cast<char>(0x00)).put(static_cast<char>(i == 4 ? 0x00 : 0x80));
    }
    // Configure sets these values together, so copies of the current ones are kept to restore them
    // afterwards.
    const auto dataPath = Application::persistentDataPath();
    const auto streamingPath = Application::streamingAssetsPath();
    const bool headless = Application::isHeadless();
    // Height map files are looked up beside the streaming folder, not in it: the terrains folder
    // shares its parent.
    Application::Configure(headless, dataPath, assets / "streaming");
    std::vector<std::string> logged;
    // The sink holds a reference to the local list, so it must be replaced before the list goes
    // away.
    Debug::Sink previous = Debug::SetSink([&](std::string_view line) { logged.emplace_back(line); });

    Load(R"({"objects": [
        {"name": "Pit", "components": [{"type": "Terrain", "fields": {
            "heightmapFile": "terrains/pit.r16", "heightmapResolution": 3, "size": [10, 8, 10]}}]},
        {"name": "Missing", "components": [{"type": "Terrain", "fields": {
            "heightmapFile": "terrains/none.r16", "heightmapResolution": 3, "baseHeight": 0.5}}]}
    ]})");
    Step(1);
    const TerrainData* pit = world.Find("Pit")->GetComponent<Terrain>()->terrainData.get();
    ASSERT_NE(pit, nullptr);
    EXPECT_NEAR(pit->GetHeight(0, 0), 0x8000 / 65535.0f * 8, 1e-4f);
    EXPECT_FLOAT_EQ(pit->GetHeight(1, 1), 0.0f);
    const TerrainData* missing = world.Find("Missing")->GetComponent<Terrain>()->terrainData.get();
    ASSERT_NE(missing, nullptr) << "falls back to the generator";
    // The scene gives this terrain no size, so the expected 0.5 * 30 = 15 m rests on the
    // component's default height of 30.
    EXPECT_FLOAT_EQ(missing->GetHeight(1, 1), 0.5f * 30);
    // One line in all means that the readable file was loaded without a message; the check also
    // guards the access to logged[0].
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Terrain: " + (assets / "terrains/none.r16").string() +
                             ": cannot be read; generating the terrain instead");

    Debug::SetSink(std::move(previous));
    Application::Configure(headless, dataPath, streamingPath);
    std::filesystem::remove_all(assets);
}

} // namespace
} // namespace gw::test
