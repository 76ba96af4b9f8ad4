#pragma once
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/terrain/TerrainData.h"

namespace gw {

// The collider of a terrain: a Bullet heightfield that reads the TerrainData's height array in
// place, so a height written by code is felt by the very next step (bodies resting on the
// written area are woken for it). It uses `terrainData` when set, else the data of the Terrain
// on the same object. Like the terrain it sits at its object's position, with the world's axes.
class TerrainCollider : public Collider {
  public:
    std::shared_ptr<TerrainData> terrainData;

    TerrainData* data() const;

  protected:
    ColliderShape CreateShape(Vector3 scale) const override;
    ShapeKey shapeKey() const override;
    Vector3 localCenter() const override;
    void WorldPose(Vector3& position, Quaternion& rotation) const override;
    Vector3 shapeScale() const override { return Vector3::one(); }
    bool TakeChangedArea(Bounds& area) override;

  private:
    const TerrainData* seenData_ = nullptr;
    std::uint64_t heightsSeen_ = 0;
};

} // namespace gw
