#include "engine/render/GeometryShelf.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/PrimitiveShapes.h"

namespace gw::test {
namespace {

// What the shelf makes, here without a GPU: the geometry it was made from and how many were.
struct Made {
    explicit Made(const MeshGeometry& g, int& count) : vertices(g.vertices.size()) { ++count; }
    size_t vertices;
};

// A model's repeated pieces (four wheels) share one copy, and only what is the very same is
// shared: one differing bit, one more triangle or the same triangles in another order is
// another mesh.
TEST(GeometryShelf, SharesOnlyTheVerySameGeometry) {
    int made = 0;
    GeometryShelf<Made> shelf;
    const auto make = [&made](const MeshGeometry& g) { return std::make_unique<Made>(g, made); };
    const MeshGeometry wheel = PrimitiveShapes::Cylinder(12);
    const auto first = shelf.Get(wheel, make);
    for (int copy = 0; copy < 3; ++copy)
        EXPECT_EQ(shelf.Get(MeshGeometry(wheel), make), first);
    EXPECT_EQ(made, 1);

    MeshGeometry nudged = wheel;
    nudged.vertices[5].position.y += 1e-6f;
    MeshGeometry signed0 = wheel;
    signed0.vertices[0].uv.x = -0.0f; // equal in value, not in bits: kept apart
    MeshGeometry turned = wheel;
    std::swap(turned.indices[1], turned.indices[2]);
    MeshGeometry more = wheel;
    more.AddTriangle(0, 1, 2);
    const MeshGeometry others[] = {nudged, signed0, turned, more, PrimitiveShapes::Cylinder(8)};
    for (const MeshGeometry& other : others) {
        EXPECT_FALSE(other.SameAs(wheel));
        EXPECT_NE(shelf.Get(other, make), first);
    }
    EXPECT_EQ(made, 6);
    EXPECT_EQ(shelf.made(), 6u);
    // Each of those is found again too, and the geometry's print is its own.
    EXPECT_EQ(shelf.Get(nudged, make), shelf.Get(MeshGeometry(nudged), make));
    EXPECT_EQ(made, 6);
    EXPECT_EQ(wheel.Fingerprint(), MeshGeometry(wheel).Fingerprint());
    EXPECT_NE(wheel.Fingerprint(), nudged.Fingerprint());
}

} // namespace
} // namespace gw::test
