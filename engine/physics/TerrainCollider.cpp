/*
 * Gives Bullet a terrain's heights as a heightfield and tells which ground was rewritten. The
 * methods work from data(); without it the shape and key stay empty and no change is reported. A
 * new size, resolution or layout version shows in the key, while written heights are reported
 * through TakeChangedArea, which remembers the data and version it last saw.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/TerrainHeightfieldShape.h"
#include "engine/terrain/Terrain.h"

namespace gw {

GW_COMPONENT(TerrainCollider) {
    t.base<Collider>();
}

TerrainData* TerrainCollider::data() const {
    if (terrainData) return terrainData.get();
    const Terrain* terrain = GetComponent<Terrain>();
    return terrain ? terrain->terrainData.get() : nullptr;
}

ColliderShape TerrainCollider::CreateShape(Vector3) const {
    ColliderShape shape;
    const TerrainData* d = data();
    if (!d) return shape;
    const int n = d->heightmapResolution();
    // Heights stay fractions 0..1 in place; the scaling turns them into metres.
    auto field = std::make_unique<TerrainHeightfieldShape>(n, d->heights());
    field->setLocalScaling(ToBullet(d->heightmapScale()));
    shape.shape = std::move(field);
    // The heightfield keeps a pointer to the heights instead of copying them, so their storage is
    // handed over along with the shape.
    shape.source = d->heightStorage();
    return shape;
}

ShapeKey TerrainCollider::shapeKey() const {
    ShapeKey key;
    if (const TerrainData* d = data()) {
        const Vector3 size = d->size();
        key.values = {size.x, size.y, size.z, static_cast<float>(d->heightmapResolution())};
        key.source = d;
        key.revision = d->layoutVersion();
    }
    return key;
}

Vector3 TerrainCollider::localCenter() const {
    const TerrainData* d = data();
    return d ? d->size() * 0.5f : Vector3::zero();
}

void TerrainCollider::WorldPose(Vector3& position, Quaternion& rotation) const {
    // Bullet centres a heightfield on its origin (half way up its 0..1 range); the terrain's
    // corner sits at the object's position.
    position = transform()->position() + localCenter();
    rotation = Quaternion::identity();
}

bool TerrainCollider::TakeChangedArea(Bounds& area) {
    const TerrainData* d = data();
    if (!d) return false;
    // Data met for the first time has no earlier version to compare with, so its current one
    // becomes the starting point and no area is reported.
    if (d != seenData_) {
        seenData_ = d;
        heightsSeen_ = d->heightChanges().version();
        return false;
    }
    const RectInt cells = d->heightChanges().ChangedSince(heightsSeen_);
    if (cells.empty()) return false;
    const Vector3 scale = d->heightmapScale();
    const Vector3 corner = transform()->position();
    // One cell of margin: the triangles next to a written sample change too.
    const Vector3 lo{corner.x + (cells.x - 1) * scale.x, corner.y, corner.z + (cells.y - 1) * scale.z};
    // With the corner at x 10, a scale of 2, cells.x 4 and xMax() 6, the box runs from 16 to 24.
    // In height it spans the whole 0..1 range, so it holds both old and new heights.
    const Vector3 hi{corner.x + (cells.xMax() + 1) * scale.x, corner.y + scale.y,
                     corner.z + (cells.yMax() + 1) * scale.z};
    area = {(lo + hi) * 0.5f, hi - lo};
    return true;
}

} // namespace gw
