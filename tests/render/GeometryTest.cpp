#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Frustum.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/Mat4.h"
#include "engine/render/ObjMeshReader.h"
#include "engine/render/PrimitiveShapes.h"
#include "engine/render/SkyRenderer.h"
#include "tests/support/TempDir.h"

namespace gw::test {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The renderer composes local matrices; the engine's transforms must agree with it exactly.
TEST(Mat4Test, ComposedMatricesPlacePointsAsTransformsDo) {
    Time::Reset();
    World world;
    GameObject* cab = world.CreateGameObject("Cab");
    cab->transform()->set_localPosition({3, 1, -2});
    cab->transform()->set_localEulerAngles({0, 35, 0});
    cab->transform()->set_localScale({2, 1, 1});
    GameObject* boom = world.CreateGameObject("Boom", cab->transform());
    boom->transform()->set_localPosition({0.4f, 1.5f, 1.3f});
    boom->transform()->set_localEulerAngles({-20, 10, 5});
    boom->transform()->set_localScale({0.5f, 0.6f, 5.6f});
    auto local = [](const Transform& t) {
        return Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    };
    const Mat4 m = local(*cab->transform()) * local(*boom->transform());
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{0.5f, -0.5f, 0.5f}, Vector3{1, 2, 3}})
        ExpectNear(m.MultiplyPoint(p), boom->transform()->TransformPoint(p));
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint({1, 2, 3})), {1, 2, 3});
    // Normals turn with the inverse transpose: a face's normal stays at right angles to it.
    const auto n = m.NormalMatrix();
    const Vector3 tangent = m.MultiplyPoint({1, 0, 0}) - m.MultiplyPoint({0, 0, 0});
    const Vector3 normal{n[0] * 0 + n[1] * 1 + n[2] * 0, n[3] * 0 + n[4] * 1 + n[5] * 0,
                         n[6] * 0 + n[7] * 1 + n[8] * 0};
    EXPECT_NEAR(Vector3::Dot(tangent, normal), 0.0f, 1e-4f);
}

TEST(Mat4Test, ACameraLooksDownItsForwardAxisBetweenItsClipPlanes) {
    const Quaternion q = Quaternion::Euler(15, 90, 0);
    const Vector3 eye{10, 5, 0};
    const Mat4 vp = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000) * Mat4::View(eye, q);
    const Vector3 ahead = eye + q * Vector3::forward() * 50.0f;
    const Vector3 centre = vp.MultiplyPoint(ahead);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_NEAR(vp.MultiplyPoint(eye + q * Vector3::forward() * 0.3f).z, -1.0f, 1e-3f);
    EXPECT_NEAR(vp.MultiplyPoint(eye + q * Vector3::forward() * 1000.0f).z, 1.0f, 1e-3f);
    // Right of the camera is right on the screen, its up is up.
    EXPECT_GT(vp.MultiplyPoint(ahead + q * Vector3::right()).x, 0.0f);
    EXPECT_GT(vp.MultiplyPoint(ahead + q * Vector3::up()).y, 0.0f);
    const Frustum f(vp);
    EXPECT_TRUE(f.SphereVisible(ahead, 1));
    EXPECT_FALSE(f.SphereVisible(eye - q * Vector3::forward() * 10.0f, 1)) << "behind the camera";
    EXPECT_TRUE(f.SphereVisible(eye - q * Vector3::forward() * 10.0f, 12)) << "reaching round it";
    EXPECT_FALSE(f.BoxVisible(eye + Vector3{0, 500, 0}, eye + Vector3{1, 501, 1}));
}

struct Shape {
    MeshRenderer::Primitive primitive;
    Vector3 half; // half extents, as the collider of the same name
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << "primitive " << static_cast<int>(s.primitive);
}

class PrimitiveShapesTest : public ::testing::TestWithParam<Shape> {};

// Culling and lighting both depend on it: every triangle's edges wind to its outside.
// Every level of detail alike: a coarse copy far away is still the collider's size.
TEST_P(PrimitiveShapesTest, TrianglesFaceOutwardsAndTheShapeHasTheCollidersSize) {
    size_t finer = 0;
    for (int detail = 0; detail < PrimitiveShapes::kDetailLevels; ++detail) {
        SCOPED_TRACE("detail " + std::to_string(detail));
        const MeshGeometry g = PrimitiveShapes::Build(GetParam().primitive, detail);
        const bool round = GetParam().primitive != MeshRenderer::Primitive::Cube &&
                           GetParam().primitive != MeshRenderer::Primitive::Plane;
        if (detail > 0 && round) {
            EXPECT_LT(g.indices.size(), finer) << "a coarser level has fewer triangles";
        }
        finer = g.indices.size();
        Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (const auto& v : g.vertices) {
            low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
                   std::min(low.z, v.position.z)};
            high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                    std::max(high.z, v.position.z)};
        }
        // Round shapes are polygons: within a hundredth of their true size.
        ExpectNear(high, GetParam().half, 0.01f);
        ExpectNear(low, -GetParam().half, 0.01f);
        for (size_t t = 0; t < g.indices.size(); t += 3) {
            const Vector3 a = g.vertices[g.indices[t]].position, b = g.vertices[g.indices[t + 1]].position,
                          c = g.vertices[g.indices[t + 2]].position;
            const Vector3 face = Vector3::Cross(b - a, c - a);
            if (face.magnitude() < 1e-7f) continue; // a pole's sliver
            const Vector3 centroid = (a + b + c) / 3.0f;
            const Vector3 normal = g.vertices[g.indices[t]].normal;
            EXPECT_GT(Vector3::Dot(face, normal), 0.0f) << "triangle " << t / 3;
            if (GetParam().primitive != MeshRenderer::Primitive::Plane) {
                EXPECT_GT(Vector3::Dot(face, centroid), 0.0f) << "triangle " << t / 3 << " faces in";
            }
        }
    }
}

// The sphere a mesh is culled by sits at the middle of its box and holds every vertex, however
// far the mesh lies from its own origin (a sector of the landscape lies hundreds of metres out).
TEST(MeshBoundsTest, HoldTheMeshRoundItsMiddle) {
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        Vector3 centre;
        float radius;
    };
    const Case cases[] = {
        {"round the origin", {{-1, -1, -1}, {1, 1, 1}}, {0, 0, 0}, std::sqrt(3.0f)},
        {"far from it", {{300, 0, 10}, {310, 4, 10}, {300, 0, 30}}, {305, 2, 20}, std::sqrt(25.0f + 4 + 100)},
        {"one point", {{7, 8, 9}}, {7, 8, 9}, 0.0f},
    };
    for (const Case& c : cases) {
        MeshGeometry g;
        for (Vector3 p : c.points)
            g.vertices.push_back({p, {0, 1, 0}});
        const MeshGeometry::Sphere s = g.Bounds();
        ExpectNear(s.centre, c.centre);
        EXPECT_NEAR(s.radius, c.radius, 1e-3f) << c.what;
        for (Vector3 p : c.points)
            EXPECT_LE((p - s.centre).magnitude(), s.radius + 1e-4f) << c.what;
    }
    EXPECT_FLOAT_EQ(MeshGeometry{}.Bounds().radius, 0.0f) << "no vertices";
}

// The sky's dome covers every direction from just above its lowest ring to the zenith, with no
// gap between its triangles, and nothing lower: the ground below the horizon is never spanned.
TEST(SkyDomeTest, CoversTheSkyAndStopsBelowTheHorizon) {
    const MeshGeometry dome = SkyRenderer::Dome();
    const auto hits = [&dome](Vector3 d) {
        for (size_t t = 0; t + 2 < dome.indices.size(); t += 3) {
            const Vector3 a = dome.vertices[dome.indices[t]].position;
            const Vector3 e1 = dome.vertices[dome.indices[t + 1]].position - a;
            const Vector3 e2 = dome.vertices[dome.indices[t + 2]].position - a;
            const Vector3 p = Vector3::Cross(d, e2);
            const float det = Vector3::Dot(e1, p);
            if (std::fabs(det) < 1e-9f) continue;
            const Vector3 s = a * -1.0f;
            const float u = Vector3::Dot(s, p) / det;
            const Vector3 q = Vector3::Cross(s, e1);
            const float v = Vector3::Dot(d, q) / det;
            if (u >= -1e-5f && v >= -1e-5f && u + v <= 1.0f + 1e-5f && Vector3::Dot(e2, q) / det > 0.0f)
                return true;
        }
        return false;
    };
    constexpr float kDegrees = 3.14159265f / 180.0f;
    const auto direction = [&](float elevation, float azimuth) {
        return Vector3{std::cos(elevation * kDegrees) * std::cos(azimuth * kDegrees),
                       std::sin(elevation * kDegrees),
                       std::cos(elevation * kDegrees) * std::sin(azimuth * kDegrees)};
    };
    for (float azimuth = 0.0f; azimuth < 360.0f; azimuth += 3.7f) {
        for (float elevation = SkyRenderer::kLowestElevation + 0.25f; elevation <= 90.0f; elevation += 1.3f)
            ASSERT_TRUE(hits(direction(elevation, azimuth))) << "a hole at " << elevation << ", " << azimuth;
        ASSERT_TRUE(hits(direction(90.0f, azimuth))) << "the zenith";
        for (float elevation : {SkyRenderer::kLowestElevation - 1.0f, -30.0f, -90.0f})
            EXPECT_FALSE(hits(direction(elevation, azimuth))) << "spans " << elevation << ", " << azimuth;
    }
}

// The level a primitive copy takes, met for the first time (or after `previous`).
int LevelOf(MeshRenderer::Primitive p, float scale, float distance, int lines,
            int previous = LevelOfDetail::kNoHistory) {
    float errors[PrimitiveShapes::kDetailLevels];
    const int levels = PrimitiveShapes::Levels(p);
    for (int k = 0; k < levels; ++k)
        errors[k] = PrimitiveShapes::DetailError(p, k) * scale;
    return LevelOfDetail::Choose(errors, levels, 0.5f * scale, LevelOfDetail::PixelsPerMetre(distance, lines),
                                 previous);
}

// A copy drops to a coarser level once its facets' error is under a pixel, and out of sight
// under a pixel and a half across; a view of fewer lines (a lower quality) turns coarse nearer.
TEST(LevelOfDetailTest, FollowsTheCopysPixelsOnTheView) {
    using P = MeshRenderer::Primitive;
    constexpr int kHidden = LevelOfDetail::kHidden;
    struct Case {
        P primitive;
        float scale, distance;
        int lines, level;
    };
    const Case cases[] = {
        {P::Sphere, 0.55f, 3.0f, 504, 0},   // a snow lump on mission 7's lane, by the loader
        {P::Sphere, 0.55f, 8.0f, 504, 1},   //
        {P::Sphere, 0.55f, 12.0f, 504, 2},  // at the chase camera's distance and beyond
        {P::Sphere, 0.55f, 12.0f, 1440, 1}, // a tall window's pixels show more facets
        {P::Sphere, 0.55f, 60.0f, 504, 3},  //
        {P::Sphere, 0.55f, 200.0f, 504, kHidden}, {P::Sphere, 0.55f, 200.0f, 1440, 3},
        {P::Cylinder, 1.0f, 10.0f, 720, 0},       {P::Cylinder, 1.0f, 40.0f, 720, 2},
        {P::Cube, 8.0f, 100.0f, 504, 0}, // a flat-faced shape has one level
        {P::Cube, 0.1f, 100.0f, 504, kHidden},    {P::Sphere, 0.55f, 0.0f, 504, 0}, // at the eye
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelOf(c.primitive, c.scale, c.distance, c.lines), c.level)
            << static_cast<int>(c.primitive) << " x" << c.scale << " at " << c.distance << " m on "
            << c.lines;
    for (float d = 0.5f; d < 500.0f; d *= 1.1f) {
        const int full = LevelOf(P::Sphere, 1.0f, d, 720), low = LevelOf(P::Sphere, 1.0f, d, 360);
        EXPECT_TRUE(low == kHidden || (full != kHidden && low >= full)) << d;
    }
}

// A copy swaying about a boundary keeps its level: it changes once on the way out and once on
// the way back, at a nearer distance, never back and forth.
TEST(LevelOfDetailTest, ACopyAtABoundaryDoesNotFlicker) {
    using P = MeshRenderer::Primitive;
    for (const P p : {P::Sphere, P::Cylinder, P::Capsule}) {
        int level = LevelOfDetail::kNoHistory, changes = 0;
        const auto step = [&](float d) {
            const int next = LevelOf(p, 0.55f, d, 504, level);
            if (level != LevelOfDetail::kNoHistory && next != level) ++changes;
            level = next;
        };
        for (float d = 1.0f; d < 400.0f; d *= 1.01f)
            for (const float sway : {1.0f, 1.02f, 0.98f, 1.0f})
                step(d * sway);
        EXPECT_EQ(level, LevelOfDetail::kHidden) << static_cast<int>(p);
        EXPECT_EQ(changes, PrimitiveShapes::kDetailLevels) << "each level once, then out of sight";
        for (float d = 400.0f; d > 1.0f; d /= 1.01f)
            for (const float sway : {1.0f, 1.02f, 0.98f, 1.0f})
                step(d * sway);
        EXPECT_EQ(level, 0);
        EXPECT_EQ(changes, 2 * PrimitiveShapes::kDetailLevels) << static_cast<int>(p);
    }
    // Between the limits both levels are kept: which one depends on where the copy came from.
    const float errors[2] = {0.0f, 0.01f};
    const float between = 0.9f * LevelOfDetail::kMostPixelsOff / errors[1];
    EXPECT_EQ(LevelOfDetail::Choose(errors, 2, 1.0f, between, 0), 0);
    EXPECT_EQ(LevelOfDetail::Choose(errors, 2, 1.0f, between, 1), 1);
    EXPECT_EQ(LevelOfDetail::Choose(errors, 2, 1.0f, between, LevelOfDetail::kNoHistory), 1);
}

// The sun's map takes the coarsest version that strays under a texel, never one finer than the
// view draws; a copy too small to see casts with its coarsest.
TEST(LevelOfDetailTest, ShadowsTakeTheCoarsestVersionUnderATexel) {
    const float errors[3] = {0.0f, 0.01f, 0.2f};
    EXPECT_EQ(LevelOfDetail::ForCasters(errors, 3, 0), 1);
    EXPECT_EQ(LevelOfDetail::ForCasters(errors, 3, 2), 2);
    EXPECT_EQ(LevelOfDetail::ForCasters(errors, 3, LevelOfDetail::kHidden), 2);
    const float heap[2] = {0.0f, 0.3f}; // a big heap's fewer rings would shrink its shadow
    EXPECT_EQ(LevelOfDetail::ForCasters(heap, 2, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveShapesTest,
                         ::testing::Values(Shape{MeshRenderer::Primitive::Cube, {0.5f, 0.5f, 0.5f}},
                                           Shape{MeshRenderer::Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
                                           Shape{MeshRenderer::Primitive::Cylinder, {0.5f, 1.0f, 0.5f}},
                                           Shape{MeshRenderer::Primitive::Capsule, {0.5f, 1.0f, 0.5f}},
                                           Shape{MeshRenderer::Primitive::Plane, {5.0f, 0.0f, 5.0f}}));

TEST(ObjMeshReaderTest, ReadsFacesWithAndWithoutNormals) {
    std::string error;
    const auto mesh = ObjMeshReader::Parse("# a square and a triangle\n"
                                           "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvn 0 1 0\n"
                                           "f 1//1 4//1 3//1 2//1\n"
                                           "f -4 -1 -2\n",
                                           error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->indices.size(), 9u);
    EXPECT_EQ(mesh->vertices.size(), 7u);
}

TEST(ObjMeshReaderTest, RefusesBadFilesWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case c :
         {Case{"v 0 0\n", "line 1: expected three numbers"},
          Case{"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: bad face corner \"3\""},
          Case{"v 0 0 0\nf 1 1\n", "line 2: a face needs three corners"}, Case{"", "no faces"}}) {
        std::string error;
        EXPECT_FALSE(ObjMeshReader::Parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

// Model files come through the engine's one text-file reader: its refusals, then the parser's
// with the file named.
TEST(ObjMeshReaderTest, ReadsModelFilesAndNamesTheFileInEveryRefusal) {
    TempDir temp;
    const auto good = temp.Write("good.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\n");
    std::string error;
    const auto mesh = ObjMeshReader::Read(good, error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->indices.size(), 3u);

    std::filesystem::create_directories(temp.path() / "folder.obj");
    struct Case {
        std::filesystem::path file;
        std::string error;
    };
    for (const Case& c :
         {Case{temp.path() / "missing.obj", (temp.path() / "missing.obj").string() + ": cannot be read"},
          Case{temp.path() / "folder.obj",
               (temp.path() / "folder.obj").string() + ": is a folder, not a file"},
          Case{temp.Write("bad.obj", "v 0 0\n"),
               (temp.path() / "bad.obj").string() + ": line 1: expected three numbers"}}) {
        error.clear();
        EXPECT_FALSE(ObjMeshReader::Read(c.file, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
} // namespace gw::test
