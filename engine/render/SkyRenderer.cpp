/*
 * Draws the sky as a coarse dome round the eye, coloured per pixel from the direction each point
 * lies in. Init builds the program and uploads the dome once; Draw then only sets the frame's
 * camera and colours and issues one indexed call. The sky passes the depth test only where the
 * depth buffer still holds its far value and writes no depth itself, so whatever was drawn nearer
 * stays in front.
 */
#include "engine/render/SkyRenderer.h"

#include <cmath>
#include <cstddef>

#include "engine/render/DrawCounter.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderSources.h"

namespace gw {
namespace {
constexpr int kSegments = 16;
// Rings of the dome, degrees above the horizon; the zenith closes it.
constexpr float kRings[] = {SkyRenderer::kLowestElevation, 10.0f, 30.0f, 55.0f};
// Four rings of 16 and the zenith make 65 vertices; three bands of 32 triangles and a cap of 16
// make 112 triangles.
constexpr int kRingCount = static_cast<int>(sizeof kRings / sizeof kRings[0]);
constexpr float kDegrees = 3.14159265f / 180.0f;
} // namespace

MeshGeometry SkyRenderer::Dome() {
    MeshGeometry g;
    for (float elevation : kRings)
        for (int s = 0; s < kSegments; ++s) {
            const float azimuth = 2.0f * 3.14159265f * static_cast<float>(s) / kSegments;
            const Vector3 d{std::cos(elevation * kDegrees) * std::cos(azimuth),
                            std::sin(elevation * kDegrees),
                            std::cos(elevation * kDegrees) * std::sin(azimuth)};
            // Position and direction are the same unit vector; the normal only serves to orient
            // the triangles, as Init uploads positions alone.
            g.vertices.push_back({d, d * -1.0f});
        }
    const auto zenith = static_cast<std::uint32_t>(g.vertices.size());
    g.vertices.push_back({{0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}});
    // The segment wraps, so at(1, 16) gives 16, the ring's first vertex, and the last quad closes
    // the ring without duplicates.
    const auto at = [](int ring, int segment) {
        return static_cast<std::uint32_t>(ring * kSegments + (segment % kSegments));
    };
    for (int r = 0; r + 1 < kRingCount; ++r)
        for (int s = 0; s < kSegments; ++s) {
            g.AddTriangle(at(r, s), at(r, s + 1), at(r + 1, s + 1));
            g.AddTriangle(at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
    for (int s = 0; s < kSegments; ++s)
        g.AddTriangle(at(kRingCount - 1, s), at(kRingCount - 1, s + 1), zenith);
    // Normals point at the eye, so every triangle faces inwards.
    g.OrientOutwards();
    return g;
}

SkyRenderer::~SkyRenderer() {
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// When the program fails to build, this returns before any buffer is made, with the reason in
// `error`.
bool SkyRenderer::Init(std::string& error) {
    if (!program_.Build({shaders::kSkyVertex}, {shaders::kSkyFragment}, error)) return false;
    const MeshGeometry dome = Dome();
    std::vector<float> directions;
    for (const MeshGeometry::Vertex& v : dome.vertices)
        directions.insert(directions.end(), {v.position.x, v.position.y, v.position.z});
    indexCount_ = static_cast<GLsizei>(dome.indices.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(float)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it must still be bound here, and the index buffer
    // must stay bound until it is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(dome.indices.size() * sizeof(std::uint32_t)), dome.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return true;
}

void SkyRenderer::Draw(const RenderView& view, const Lighting& lighting) {
    program_.Use();
    // Without the translation, so the sky stays at infinity; the dome sits between the view's
    // near and far planes, and every pixel of it at the far one.
    Mat4 rotationOnly = view.view;
    rotationOnly.at(0, 3) = rotationOnly.at(1, 3) = rotationOnly.at(2, 3) = 0.0f;
    program_.Set("uRotatedViewProj", view.projection * rotationOnly);
    // The dome's radius, as its vertices are unit vectors: planes at 1 and 999 give 500.
    program_.Set("uDistance", 0.5f * (view.nearClip + view.farClip));
    program_.Set("uZenith", lighting.zenith);
    program_.Set("uHorizon", lighting.horizon);
    program_.Set("uSunDir", lighting.sunDirection);
    program_.Set("uSunColor", lighting.sun);
    glDepthMask(GL_FALSE);
    // At depth 1.0 the sky merely equals a cleared buffer, so GL_LESS would reject all of it.
    glDepthFunc(GL_LEQUAL);
    glDepthRange(1.0, 1.0);
    glBindVertexArray(vao_);
    DrawCounter::Count();
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Puts back fixed values, not the caller's, so later passes start from GL_LESS with depth
    // writes on.
    glDepthRange(0.0, 1.0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

} // namespace gw
