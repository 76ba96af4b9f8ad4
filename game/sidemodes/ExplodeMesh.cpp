/*
 * Builds one free-standing object per triangle of the mesh, then destroys the original. For each
 * triangle `ShardMesh` copies the corners, `FitBox` sizes a collider round them and `BlastOn`
 * works out the push from where that collider lies. The push is not applied here: it is stored on
 * a `ShardPush`, which delivers it when the shard starts.
 */
#include "game/sidemodes/ExplodeMesh.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshMaterials.h"
#include "game/sidemodes/ShardPush.h"

namespace gw {

GW_COMPONENT(ExplodeMesh) {}

namespace {
// Thin shards still need a box with some depth to collide with.
constexpr float kThinnest = 0.01f;

// `corners` points at three consecutive indices into the source vertices. The scale is baked into
// the copied vertices because the shard's transform is given only a position and a rotation.
Mesh ShardMesh(const Mesh& source, const int* corners, float scale) {
    Mesh shard;
    for (int k = 0; k < 3; ++k) {
        const auto index = static_cast<size_t>(corners[k]);
        shard.vertices.push_back(source.vertices[index] * scale);
        // Normals and texture coordinates may be missing or shorter than the vertex list, so each
        // is copied only where it exists.
        if (index < source.normals.size()) shard.normals.push_back(source.normals[index]);
        if (index < source.uv.size()) shard.uv.push_back(source.uv[index]);
    }
    // Both faces, so the shard is seen from either side as it tumbles.
    shard.subMeshes = {{0, 1, 2, 2, 1, 0}};
    return shard;
}

// Starts from the first vertex, so the shard must have at least one. A flat triangle lying in the
// plane z = 0 gets a box `kThinnest` deep instead of zero.
void FitBox(BoxCollider& box, const Mesh& shard) {
    Vector3 low = shard.vertices[0], high = shard.vertices[0];
    for (const Vector3& v : shard.vertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
    }
    box.center = (low + high) * 0.5f;
    box.size = {std::max(high.x - low.x, kThinnest), std::max(high.y - low.y, kThinnest),
                std::max(high.z - low.z, kThinnest)};
}

// The engine's explosion: a push away from the blast that fades to nothing at its radius.
Vector3 BlastOn(Vector3 point, Vector3 blast, float force, float radius) {
    const Vector3 away = point - blast;
    const float distance = away.magnitude();
    // The fade is linear: with force 100 and radius 100, a point 25 away gets 75, and from 100 on
    // it gets nothing.
    if (distance >= radius) return Vector3::zero();
    // A point exactly at the blast has no direction of its own, and dividing by its zero distance
    // would give an invalid vector, so it is pushed up.
    const Vector3 direction = distance > 0.0f ? away / distance : Vector3::up();
    return direction * (force * (1.0f - distance / radius));
}
} // namespace

void ExplodeMesh::Start() {
    World& world = World::Current();
    const auto* filter = GetComponent<MeshFilter>();
    auto* surface = GetComponent<MeshMaterials>();
    Transform* self = transform();
    const Vector3 origin = self->position();
    const Quaternion rotation = self->rotation();
    const float scale = self->localScale().x;
    if (filter && filter->mesh.Valid()) {
        const Mesh& source = filter->mesh;
        for (size_t s = 0; s < source.subMeshes.size(); ++s) {
            const std::vector<int>& triangles = source.subMeshes[s];
            // Steps through whole triangles only; with 7 indices it handles those starting at 0
            // and 3 and ignores the last one.
            for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
                GameObject* shard = world.CreateGameObject("Tri" + std::to_string(i / 3));
                shard->transform()->SetPositionAndRotation(origin, rotation);
                auto* shape = shard->AddComponent<MeshFilter>();
                shape->mesh = ShardMesh(source, &triangles[i], scale);
                if (Material* look = surface ? surface->sharedMaterial(static_cast<int>(s)) : nullptr)
                    shard->AddComponent<MeshMaterials>()->materials = {*look};
                FitBox(*shard->AddComponent<BoxCollider>(), shape->mesh);
                auto* body = shard->AddComponent<Rigidbody>();
                body->useGravity = false;
                auto* push = shard->AddComponent<ShardPush>();
                // All shards share the original's position, so the box centre is what tells them
                // apart and gives each its own direction. The box must therefore be fitted first.
                const Vector3 middle =
                    shard->transform()->TransformPoint(shard->GetComponent<BoxCollider>()->center);
                push->force = BlastOn(middle, origin, kExplosionForce, kExplosionRadius);
                push->torque = self->up() * static_cast<float>(Random::Range(-10, 10));
                world.Destroy(shard, kShardLife);
            }
        }
    }
    world.Destroy(gameObject());
}

} // namespace gw
