#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/BoxGroundContact.h"
#include "engine/physics/TerrainHeightfieldShape.h"

namespace gw::test {
namespace {

// Bullet's own distance (GJK) between a box's core and a triangle, both without margins.
float BulletsDistance(const btVector3& half, const btVector3 tri[3]) {
    btBoxShape box(half);
    box.setMargin(0);
    btTriangleShape triangle(tri[0], tri[1], tri[2]);
    triangle.setMargin(0);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector gjk(&box, &triangle, &simplex, &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA.setIdentity();
    input.m_transformB.setIdentity();
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    return out.m_hasResult ? out.m_distance : -1.0f;
}

bool OnPolygon(const btVector3* poly, int n, const btVector3& p) {
    const btVector3 normal = (poly[1] - poly[0]).cross(poly[2] - poly[0]);
    if (btFabs(normal.normalized().dot(p - poly[0])) > 1e-4f) return false;
    for (int i = 0; i < n; ++i)
        if ((poly[(i + 1) % n] - poly[i]).cross(p - poly[i]).dot(normal) < -1e-4f * normal.length())
            return false;
    return true;
}

// Boxes of many shapes and triangles and plane pieces (parallelograms, as the ground's are) of
// many sizes around them, apart and cutting through: the exact test finds Bullet's distance
// wherever they are apart, with both ends on their shapes, and hands back every pair that
// touches or overlaps.
TEST(BoxGroundContactTest, BoxPolygonClosestFindsBulletsDistance) {
    for (const int corners : {3, 4}) {
        SCOPED_TRACE(corners);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> side(0.1f, 3.0f), spread(-4.0f, 4.0f), reach(0.2f, 6.0f);
        int apart = 0, overlapping = 0;
        for (int k = 0; k < 4000; ++k) {
            const btVector3 half(side(rng), side(rng), side(rng));
            const btVector3 centre(spread(rng), spread(rng), spread(rng));
            const float size = reach(rng);
            btVector3 poly[4];
            for (btVector3& v : poly)
                v = centre + btVector3(spread(rng), spread(rng), spread(rng)) * (size / 4.0f);
            poly[3] = poly[0] + (poly[2] - poly[1]); // a parallelogram round 0, 1, 2, 3
            // Bullet's distance to a piece is the nearer of its two triangles'.
            float bullets = BulletsDistance(half, poly);
            if (corners == 4) {
                const btVector3 other[3] = {poly[0], poly[2], poly[3]};
                bullets = std::min(bullets, BulletsDistance(half, other));
            }
            btVector3 onBox, onPolygon;
            const bool found = BoxPolygonClosest(half, poly, corners, onBox, onPolygon);
            SCOPED_TRACE(k);
            if (!found) {
                ++overlapping;
                EXPECT_LT(bullets, 1e-3f) << "left to Bullet though apart";
                continue;
            }
            ++apart;
            EXPECT_NEAR((onBox - onPolygon).length(), bullets, 2e-4f * (1.0f + bullets));
            for (int i = 0; i < 3; ++i)
                EXPECT_LE(btFabs(onBox[i]), half[i] * 1.00001f);
            EXPECT_TRUE(OnPolygon(poly, corners, onPolygon));
        }
        EXPECT_GT(apart, 1000) << "the cases must cover both sides";
        EXPECT_GT(overlapping, 100);
    }
}

// A box pressed a few millimetres into a small heightfield, as a body at rest lies (Bullet tests
// only the triangles its bounds overlap), in a bare Bullet collision world, once with Bullet's own
// tests and once with the box-ground contact: the contact's deepest point is as deep as Bullet's,
// every point lies on the ground with its other end on the box's surface, and a box lying flat
// is held across its whole bottom face.
constexpr float kMargin = 0.04f;

struct Scene {
    std::vector<float> heights;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::unique_ptr<BoxGroundContact> contact;
    std::unique_ptr<TerrainHeightfieldShape> field;
    btCollisionObject ground, body;
    btCompoundShape compound;
    btBoxShape box;

    static constexpr int kSamples = 33; // 0.5 m cells
    static constexpr float kMetres = 16.0f;
    static constexpr float kHeight = 10.0f; // heights 0..1 of this; the ground's middle at y 0

    Scene(float (*height)(int x, int z), const btVector3& size, const btTransform& pose, bool ours)
        : heights(static_cast<size_t>(kSamples) * kSamples), box(size * 0.5f) {
        if (ours) contact = std::make_unique<BoxGroundContact>(dispatcher, configuration);
        for (int z = 0; z < kSamples; ++z)
            for (int x = 0; x < kSamples; ++x)
                heights[static_cast<size_t>(z) * kSamples + x] = height(x, z);
        field = std::make_unique<TerrainHeightfieldShape>(kSamples, heights.data());
        const float cell = kMetres / (kSamples - 1);
        field->setLocalScaling({cell, kHeight, cell});
        ground.setCollisionShape(field.get());
        world.addCollisionObject(&ground);
        box.setMargin(kMargin);
        compound.addChildShape(btTransform::getIdentity(), &box);
        body.setCollisionShape(&compound);
        body.setWorldTransform(pose);
        body.setCollisionFlags(0); // a moving body, or the broadphase pairs it with nothing static
        world.addCollisionObject(&body);
        world.performDiscreteCollisionDetection();
    }

    float SurfaceAt(float x, float z) {
        btCollisionWorld::ClosestRayResultCallback ray({x, 100, z}, {x, -100, z});
        btTransform from = btTransform::getIdentity(), to = from;
        from.setOrigin({x, 100, z});
        to.setOrigin({x, -100, z});
        world.rayTestSingle(from, to, &ground, field.get(), ground.getWorldTransform(), ray);
        EXPECT_TRUE(ray.hasHit());
        return ray.m_hitPointWorld.y();
    }

    std::vector<btManifoldPoint> Points() {
        std::vector<btManifoldPoint> out;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int j = 0; j < manifold->getNumContacts(); ++j)
                out.push_back(manifold->getContactPoint(j));
        }
        return out;
    }
};

float Deepest(const std::vector<btManifoldPoint>& points) {
    float deepest = SIMD_INFINITY;
    for (const btManifoldPoint& p : points)
        deepest = std::min(deepest, p.getDistance());
    return deepest;
}

TEST(BoxGroundContactTest, ContactsAgreeWithBulletsOnPiecesRimsAndSlopes) {
    struct Case {
        const char* name;
        float (*height)(int x, int z);
        btVector3 size;
        btVector3 at;
        btQuaternion turn;
        bool flat; // lies flat on the ground
    };
    const btQuaternion none = btQuaternion::getIdentity();
    const Case cases[] = {
        {"flat on a plane piece",
         [](int, int) { return 0.5f; },
         {2.5f, 2, 6},
         {0.3f, 0.995f, -0.2f},
         none,
         true},
        {"flat, a small box", [](int, int) { return 0.5f; }, {1, 1, 1}, {0.1f, 0.496f, 0.7f}, none, true},
        {"flat, turned about the vertical",
         [](int, int) { return 0.5f; },
         {2.5f, 2, 6},
         {0, 0.997f, 0},
         btQuaternion({0, 1, 0}, 0.6f),
         true},
        {"tilted on a plane piece",
         [](int, int) { return 0.5f; },
         {2.5f, 2, 6},
         {0, 1.09f, 0},
         btQuaternion({0, 0, 1}, 0.08f),
         false},
        {"across a dug step",
         [](int x, int z) { return x >= 14 && x < 18 && z >= 10 && z < 22 ? 0.5f - 0.02f / 10 : 0.5f; },
         {2.5f, 2, 6},
         {7.6f - 8.0f, 0.997f, 0.1f},
         none,
         false},
        {"across a dug step, tilted",
         [](int x, int z) { return x >= 14 && x < 18 && z >= 10 && z < 22 ? 0.5f - 0.1f / 10 : 0.5f; },
         {2.5f, 2, 6},
         {7.6f - 8.0f, 1.145f, 0.1f},
         btQuaternion({1, 0, 0}, 0.05f),
         false},
        {"on an even slope, lying along it",
         [](int x, int) { return 0.3f + 0.4f * x / (Scene::kSamples - 1); },
         {2.5f, 2, 6},
         {0, 0, 0},
         btQuaternion({0, 0, 1}, std::atan(4.0f / 16.0f)),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btVector3 at = c.at;
        if (c.at.y() == 0) // on the slope: pressed 5 mm into the ground, as a body at rest lies
            at.setY(4.0f * at.x() / 16.0f + (c.size.y() * 0.5f - 0.005f) / std::cos(std::atan(4.0f / 16.0f)));
        const btTransform pose(c.turn, at);
        Scene bullets(c.height, c.size, pose, false);
        Scene ours(c.height, c.size, pose, true);
        const std::vector<btManifoldPoint> theirs = bullets.Points();
        const std::vector<btManifoldPoint> mine = ours.Points();
        ASSERT_FALSE(theirs.empty());
        ASSERT_FALSE(mine.empty());
        EXPECT_NEAR(Deepest(mine), Deepest(theirs), 2e-4f);
        const btVector3 half = c.size * 0.5f;
        const btVector3 core = half - btVector3(kMargin, kMargin, kMargin);
        for (const btManifoldPoint& p : mine) {
            const btVector3 onGround = p.getPositionWorldOnB();
            EXPECT_NEAR(onGround.y(), ours.SurfaceAt(onGround.x(), onGround.z()), 1e-4f);
            // The other end on the box's surface: a margin out from its core, which rounds the
            // box's edges.
            const btVector3 onBox = pose.invXform(p.getPositionWorldOnA());
            const btVector3 inCore(btClamped(onBox.x(), -core.x(), core.x()),
                                   btClamped(onBox.y(), -core.y(), core.y()),
                                   btClamped(onBox.z(), -core.z(), core.z()));
            EXPECT_NEAR((onBox - inCore).length(), kMargin, 1e-4f);
            EXPECT_NEAR(p.m_normalWorldOnB.length(), 1.0f, 1e-5f);
            EXPECT_GT(p.m_normalWorldOnB.y(), 0.0f) << "pushing the box into the ground";
        }
        if (c.flat) { // held across its whole face, not teetering on one side of it
            float lo[2] = {SIMD_INFINITY, SIMD_INFINITY}, hi[2] = {-SIMD_INFINITY, -SIMD_INFINITY};
            for (const btManifoldPoint& p : mine) {
                const btVector3 onBox = pose.invXform(p.getPositionWorldOnA());
                EXPECT_NEAR(onBox.y(), -half.y(), 1e-4f) << "on the bottom face";
                for (int i = 0; i < 2; ++i) {
                    lo[i] = std::min(lo[i], onBox[i * 2]);
                    hi[i] = std::max(hi[i], onBox[i * 2]);
                }
            }
            EXPECT_GT(hi[0] - lo[0], 1.8f * core.x());
            EXPECT_GT(hi[1] - lo[1], 1.8f * core.z());
        }
    }
}

} // namespace
} // namespace gw::test
