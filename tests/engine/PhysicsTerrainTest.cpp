#include <random>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/PhysicsTestScene.h"

namespace gw::test {
namespace {

class PhysicsTerrainTest : public PhysicsScene {
  protected:
    void SetUp() override {
        ground = Ground(65, {128, 40, 128}, {-64, -10, -64}, 0.25f); // surface at 0 m
        data = ground->GetComponent<Terrain>()->terrainData.get();
        Step(1);
    }
    float RayDown(float x, float z) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({x, 100, z}, Vector3::down(), hit));
        return hit.point.y;
    }

    GameObject* ground = nullptr;
    TerrainData* data = nullptr;
};

TEST_F(PhysicsTerrainTest, ARaycastSeesAHeightWrittenSinceTheLastStep) {
    // Cells 2 m apart: samples 40..45 span x and z from 16 to 26 m off the corner.
    FloatArray2D mound(6, 6, 0.75f);
    ASSERT_TRUE(data->SetHeights(40, 40, mound));
    EXPECT_NEAR(RayDown(-64 + 41 * 2.0f, -64 + 42 * 2.0f), -10 + 0.75f * 40, 1e-3f)
        << "read in place, no step";
    Step(1);
    EXPECT_NEAR(RayDown(-64 + 43 * 2.0f, -64 + 41 * 2.0f), 20.0f, 1e-3f);
    EXPECT_NEAR(RayDown(-64 + 30 * 2.0f, -64 + 30 * 2.0f), 0.0f, 1e-3f) << "elsewhere unchanged";
}

TEST_F(PhysicsTerrainTest, SampleHeightAgreesWithTheColliderEverywhere) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    FloatArray2D bumps(65, 65);
    for (int z = 0; z < 65; ++z)
        for (int x = 0; x < 65; ++x)
            bumps(z, x) = unit(rng);
    data->SetHeights(0, 0, bumps);
    const Terrain* terrain = ground->GetComponent<Terrain>();
    for (int i = 0; i < 200; ++i) {
        const float x = -64 + 128 * unit(rng);
        const float z = -64 + 128 * unit(rng);
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(z));
        EXPECT_NEAR(RayDown(x, z), -10 + terrain->SampleHeight({x, 55, z}), 2e-3f);
    }
}

TEST_F(PhysicsTerrainTest, LoweringTheGroundUnderARestingBodyLetsItFall) {
    GameObject* crate = Box("Crate", {1, 3, 1});
    Rigidbody* rb = AddBody(crate);
    Simulate(6.0f);
    ASSERT_TRUE(rb->IsSleeping()) << "the case that needs waking";
    ASSERT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);

    FloatArray2D pit(5, 5, 0.0f);
    data->SetHeights(30, 30, pit); // x and z from -4 to 4 m, down to -10 m
    Simulate(2.0f);
    EXPECT_NEAR(crate->transform()->position().y, -9.5f, 0.1f);
}

TEST_F(PhysicsTerrainTest, RestoringASnapshotIsFeltAndKeepsTheSameArrays) {
    const TerrainData snapshot(*data);
    const float* before = data->heights();
    FloatArray2D mound(6, 6, 1.0f);
    data->SetHeights(20, 20, mound);
    data->CopyFrom(snapshot);
    EXPECT_EQ(data->heights(), before);
    EXPECT_NEAR(RayDown(-64 + 22 * 2.0f, -64 + 22 * 2.0f), 0.0f, 1e-3f);
}

TEST_F(PhysicsTerrainTest, ANewLayoutIsPickedUpByTheNextStep) {
    TerrainData finer(129, {128, 40, 128});
    FloatArray2D high(129, 129, 0.5f);
    finer.SetHeights(0, 0, high);
    data->CopyFrom(finer);
    EXPECT_NEAR(RayDown(3, 3), 0.0f, 1e-3f) << "the collider reads its old heights until the step";
    Step(1);
    EXPECT_NEAR(RayDown(3, 3), 10.0f, 1e-3f);
}

} // namespace
} // namespace gw::test
