#include "engine/render/PrimitiveShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gw {
namespace {

constexpr float kTau = 2.0f * Mathf::PI;

std::uint32_t Add(MeshGeometry& g, Vector3 position, Vector3 normal) {
    g.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(g.vertices.size() - 1);
}

// A quad a-b-c-d, split along a-c.
void Quad(MeshGeometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    g.AddTriangle(a, b, c);
    g.AddTriangle(a, c, d);
}

// Rings of a surface of revolution around y: `profile(i)` gives (radius, height, normal radius,
// normal height) of ring i; each ring carries segments + 1 vertices so the seam has its own.
template <class Profile> void Revolve(MeshGeometry& g, int rings, int segments, Profile profile) {
    const auto first = static_cast<std::uint32_t>(g.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        const auto [r, y, nr, ny] = profile(i);
        for (int s = 0; s <= segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const float cx = std::cos(a), sz = std::sin(a);
            Add(g, {r * cx, y, r * sz}, Vector3{nr * cx, ny, nr * sz}.normalized());
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    // A ring of no radius is a pole: each quad reaching it is one triangle, not a triangle and a
    // sliver of no area the rasteriser would still set up.
    const auto pole = [&](int i) { return std::fabs(profile(i)[0]) < 1e-6f; };
    for (int i = 0; i < rings; ++i) {
        const bool below = pole(i), above = pole(i + 1);
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(s);
            if (!below) g.AddTriangle(a, a + 1, a + 1 + stride);
            if (!above) g.AddTriangle(a, a + 1 + stride, a + stride);
        }
    }
}

void Disc(MeshGeometry& g, float y, float radius, int segments, float facing) {
    const std::uint32_t centre = Add(g, {0.0f, y, 0.0f}, {0.0f, facing, 0.0f});
    const auto first = static_cast<std::uint32_t>(g.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        Add(g, {radius * std::cos(a), y, radius * std::sin(a)}, {0.0f, facing, 0.0f});
    }
    for (int s = 0; s < segments; ++s)
        g.AddTriangle(centre, first + static_cast<std::uint32_t>(s),
                      first + static_cast<std::uint32_t>(s) + 1);
}

} // namespace

namespace {
// Rings and segments per level; counts divisible by four keep a ring on the equator and a vertex
// on each axis, so every level has the collider's size.
struct Level {
    int sphereRings, sphereSegments, cylinderSegments, capsuleRings, capsuleSegments;
};
constexpr Level kLevels[PrimitiveShapes::kDetailLevels] = {
    {12, 18, 20, 6, 18}, {6, 12, 12, 3, 12}, {4, 8, 8, 2, 8}, {2, 4, 4, 1, 4}};

const Level& LevelAt(int detail) {
    return kLevels[std::clamp(detail, 0, PrimitiveShapes::kDetailLevels - 1)];
}

// How far a chord cutting `step` radians off a circle of the unit shapes' radius (0.5) lies inside it.
float Sagitta(float step) {
    return 0.5f * (1.0f - std::cos(step * 0.5f));
}
} // namespace

MeshGeometry PrimitiveShapes::Build(MeshRenderer::Primitive primitive, int detail) {
    const Level& l = LevelAt(detail);
    switch (primitive) {
    case MeshRenderer::Primitive::Sphere:
        return Sphere(l.sphereRings, l.sphereSegments);
    case MeshRenderer::Primitive::Cylinder:
        return Cylinder(l.cylinderSegments);
    case MeshRenderer::Primitive::Capsule:
        return Capsule(l.capsuleRings, l.capsuleSegments);
    case MeshRenderer::Primitive::Plane:
        return Plane();
    case MeshRenderer::Primitive::Cube:
    case MeshRenderer::Primitive::Mesh:
        break;
    }
    return Cube();
}

int PrimitiveShapes::Levels(MeshRenderer::Primitive primitive) {
    const bool round = primitive == MeshRenderer::Primitive::Sphere ||
                       primitive == MeshRenderer::Primitive::Cylinder ||
                       primitive == MeshRenderer::Primitive::Capsule;
    return round ? kDetailLevels : 1;
}

float PrimitiveShapes::DetailError(MeshRenderer::Primitive primitive, int detail) {
    const Level& l = LevelAt(detail);
    const auto around = [](int segments) { return kTau / static_cast<float>(segments); };
    switch (primitive) {
    case MeshRenderer::Primitive::Sphere:
        return Sagitta(std::max(Mathf::PI / static_cast<float>(l.sphereRings), around(l.sphereSegments)));
    case MeshRenderer::Primitive::Cylinder:
        return Sagitta(around(l.cylinderSegments));
    case MeshRenderer::Primitive::Capsule:
        return Sagitta(
            std::max(Mathf::PI * 0.5f / static_cast<float>(l.capsuleRings), around(l.capsuleSegments)));
    default:
        return 0.0f;
    }
}

MeshGeometry PrimitiveShapes::Cube() {
    MeshGeometry g;
    const Vector3 normals[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                                Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3 n : normals) {
        // Two axes across the face, so its corners are n/2 +- u/2 +- v/2.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 c = n * 0.5f;
        const std::uint32_t a = Add(g, c - u * 0.5f - v * 0.5f, n);
        const std::uint32_t b = Add(g, c + u * 0.5f - v * 0.5f, n);
        const std::uint32_t d = Add(g, c + u * 0.5f + v * 0.5f, n);
        const std::uint32_t e = Add(g, c - u * 0.5f + v * 0.5f, n);
        Quad(g, a, b, d, e);
    }
    g.OrientOutwards();
    return g;
}

MeshGeometry PrimitiveShapes::Sphere(int rings, int segments) {
    MeshGeometry g;
    Revolve(g, rings, segments, [rings](int i) {
        const float polar = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
        const float r = std::sin(polar), y = -std::cos(polar);
        return std::array<float, 4>{0.5f * r, 0.5f * y, r, y};
    });
    g.OrientOutwards();
    return g;
}

MeshGeometry PrimitiveShapes::Cylinder(int segments) {
    MeshGeometry g;
    Revolve(g, 1, segments, [](int i) {
        return std::array<float, 4>{0.5f, i == 0 ? -1.0f : 1.0f, 1.0f, 0.0f};
    });
    Disc(g, 1.0f, 0.5f, segments, 1.0f);
    Disc(g, -1.0f, 0.5f, segments, -1.0f);
    g.OrientOutwards();
    return g;
}

MeshGeometry PrimitiveShapes::Capsule(int rings, int segments) {
    MeshGeometry g;
    // Two half spheres of radius 0.5 on the ends of a straight part from y = -0.5 to 0.5.
    const int total = 2 * rings + 1;
    Revolve(g, total, segments, [rings](int i) {
        const bool top = i > rings;
        const int k = top ? i - 1 : i;
        const float polar = Mathf::PI * static_cast<float>(k) / static_cast<float>(2 * rings);
        const float r = std::sin(polar), y = -std::cos(polar);
        return std::array<float, 4>{0.5f * r, 0.5f * y + (top ? 0.5f : -0.5f), r, y};
    });
    g.OrientOutwards();
    return g;
}

MeshGeometry PrimitiveShapes::Plane() {
    MeshGeometry g;
    // Both faces, so a plane is seen from below too (the renderer culls back faces).
    for (const Vector3 n : {Vector3::up(), Vector3::down()}) {
        const std::uint32_t a = Add(g, {-5.0f, 0.0f, -5.0f}, n);
        const std::uint32_t b = Add(g, {5.0f, 0.0f, -5.0f}, n);
        const std::uint32_t c = Add(g, {5.0f, 0.0f, 5.0f}, n);
        const std::uint32_t d = Add(g, {-5.0f, 0.0f, 5.0f}, n);
        Quad(g, a, b, c, d);
    }
    g.OrientOutwards();
    return g;
}

} // namespace gw
