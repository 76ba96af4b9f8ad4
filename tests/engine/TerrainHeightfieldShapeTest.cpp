/*
 * Compares the merged triangles that TerrainHeightfieldShape gives for flat ground with those of
 * Bullet's own cell-by-cell walk. Field builds a height map and a shape over it, Pieces and Cells
 * collect the two triangle lists for the same box, and Highest samples a list at a point. The
 * surfaces must agree, with far fewer triangles on level ground and identical ones on rough
 * ground.
 */
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/TerrainHeightfieldShape.h"

namespace gw::test {
namespace {

struct Triangle {
    btVector3 v[3];
    // The height of the triangle above (x, z), when (x, z) lies over it.
    bool HeightAt(float x, float z, float& y) const {
        // Solves point = v0 + a * e1 + b * e2 in the xz plane, then applies a and b to the
        // heights. With corners (0, 0, 0), (1, 1, 0) and (0, 3, 1), the point x = 0.25, z = 0.5
        // gives a = 0.25, b = 0.5 and y = 0.25 + 1.5 = 1.75.
        const btVector3 e1 = v[1] - v[0], e2 = v[2] - v[0];
        const float det = e1.x() * e2.z() - e2.x() * e1.z();
        // A triangle seen edge-on from above covers no area, and dividing by its determinant would
        // be meaningless.
        if (det == 0.0f) return false;
        const float px = x - v[0].x(), pz = z - v[0].z();
        const float a = (px * e2.z() - e2.x() * pz) / det;
        const float b = (e1.x() * pz - px * e1.z()) / det;
        // The small slack keeps points on a shared edge from slipping between two triangles
        // through rounding.
        if (a < -1e-5f || b < -1e-5f || a + b > 1.0f + 1e-5f) return false;
        y = v[0].y() + a * e1.y() + b * e2.y();
        return true;
    }
};

struct Collect : btTriangleCallback {
    std::vector<Triangle> triangles;
    void processTriangle(btVector3* v, int, int) override { triangles.push_back({{v[0], v[1], v[2]}}); }
};

// Level ground at half height, a pit dug a step into it, and a patch of random bumps: n samples a
// side, `metres` a side.
struct Field {
    int n;
    std::vector<float> heights;
    // Declared after `heights` because it is built from that vector's data pointer. The samples
    // are later changed in place; a resize could move them away from that pointer.
    TerrainHeightfieldShape shape;

    Field(int samples, float metres, bool bumps)
        : n(samples), heights(static_cast<size_t>(samples) * samples, 0.5f), shape(samples, heights.data()) {
        // n samples span n - 1 cells, so 65 samples over 64 m give cells of 1 m. The vertical
        // scale of 10 makes the pit 0.5 m deep.
        const float cell = metres / static_cast<float>(n - 1);
        shape.setLocalScaling({cell, 10.0f, cell});
        for (int z = n / 4; z < n / 4 + 6; ++z)
            for (int x = n / 4; x < n / 4 + 6; ++x)
                heights[static_cast<size_t>(z) * n + x] = 0.45f;
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> unit(0.4f, 0.6f);
        if (bumps)
            for (int z = n / 2; z < n / 2 + 5; ++z)
                for (int x = n / 2; x < n / 2 + 5; ++x)
                    heights[static_cast<size_t>(z) * n + x] = unit(rng);
    }
    std::vector<Triangle> Pieces(btVector3 lo, btVector3 hi) const {
        Collect c;
        shape.ProcessPlanePieces(&c, lo, hi);
        return c.triangles;
    }
    std::vector<Triangle> Cells(btVector3 lo, btVector3 hi) const {
        Collect c;
        // The qualified name skips any override and runs Bullet's own version, the reference here.
        shape.btHeightfieldTerrainShape::processAllTriangles(&c, lo, hi);
        return c.triangles;
    }
};

bool Highest(const std::vector<Triangle>& triangles, float x, float z, float& y) {
    bool found = false;
    for (const Triangle& t : triangles)
        if (float h; t.HeightAt(x, z, h)) {
            // A point on an edge can match several triangles; the first match replaces y, later
            // ones only raise it.
            y = found ? std::max(y, h) : h;
            found = true;
        }
    return found;
}

TEST(TerrainHeightfieldShapeTest, PlanePiecesAreTheSameSurfaceAsBulletsCells) {
    for (const int n : {33, 129}) {
        SCOPED_TRACE(n);
        const Field field(n, 64.0f, true);
        const btVector3 lo(-32, -10, -32), hi(32, 10, 32);
        const std::vector<Triangle> pieces = field.Pieces(lo, hi);
        const std::vector<Triangle> cells = field.Cells(lo, hi);
        EXPECT_LT(pieces.size(), cells.size() / 4);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> across(-31.9f, 31.9f);
        for (int i = 0; i < 2000; ++i) {
            const float x = across(rng), z = across(rng);
            float a = 0, b = 0;
            ASSERT_TRUE(Highest(cells, x, z, b));
            ASSERT_TRUE(Highest(pieces, x, z, a)) << "a hole at " << x << ", " << z;
            EXPECT_NEAR(a, b, 1e-4f) << x << ", " << z;
        }
        // A square piece's longest edge is its diagonal, side times the square root of 2, rounded
        // up slightly to 1.4143.
        for (const Triangle& t : pieces)
            for (int k = 0; k < 3; ++k)
                EXPECT_LE((t.v[k] - t.v[(k + 1) % 3]).length(),
                          TerrainHeightfieldShape::kMaxPieceMetres * 1.4143f);
    }
}

TEST(TerrainHeightfieldShapeTest, LevelGroundCostsTheSameAtEveryResolution) {
    // A body-sized box over level ground and over the dug pit's rim: the same few triangles
    // whether the map has 65 or 1025 samples over the same 64 m.
    for (const bool onRim : {false, true}) {
        std::vector<size_t> counts;
        for (const int n : {65, 257, 1025}) {
            const Field field(n, 64.0f, false);
            // The pit starts at -16 m at each resolution, and its centre is put three cells in:
            // -13 m for 65 samples, about -15.8 m for 1025.
            const float centre = onRim ? -16.0f + 3.0f * 64.0f / (n - 1) : 10.0f;
            counts.push_back(field.Pieces({centre - 3, -1, centre - 3}, {centre + 3, 1, centre + 3}).size());
        }
        SCOPED_TRACE(onRim ? "rim" : "level");
        EXPECT_LE(counts.back(), 2 * counts.front() + 16);
    }
}

TEST(TerrainHeightfieldShapeTest, RoughGroundGetsBulletsOwnCellsInBulletsOrder) {
    const Field field(65, 64.0f, true);
    // Over the bumps only: no plane piece of more than one cell.
    const btVector3 lo(0.5f, -10, 0.5f), hi(3.5f, 10, 3.5f);
    // With 1 m cells the bumps span 0 to 4 m, so this box stays inside them.
    const std::vector<Triangle> pieces = field.Pieces(lo, hi);
    const std::vector<Triangle> cells = field.Cells(lo, hi);
    ASSERT_EQ(pieces.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(pieces[i].v[k], cells[i].v[k]) << i;
}

} // namespace
} // namespace gw::test
