/*
 * Digs a patch at the moment of contact with the terrain and moves the shared bucket flags between
 * empty and filled. Start reads the map sizes that placing a patch depends on, OnTriggerEnter digs
 * and may fill the bucket, and Update empties it over the truck. The flags are static state in
 * GlobalScripts, so other diggers see the changes too.
 */
#include "game/earthmoving/RaiseLowerTerrain1.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/terrain/Terrain.h"
#include "game/earthmoving/DigWindow.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

namespace {
// Only development builds pay for whole-map copies; shipped builds keep every edit until the
// mission's own terrain restore.
#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif
} // namespace

void RaiseLowerTerrain1::Start() {
    if (!myTerrain || !myTerrain->terrainData) return;
    const TerrainData& data = *myTerrain->terrainData;
    // The resolutions are set before the build check because digging needs them in every build;
    // the copies below are for development builds alone.
    xResolution = data.heightmapResolution();
    zResolution = data.heightmapResolution();
    alphaMapWidth = data.alphamapWidth();
    alphaMapHeight = data.alphamapHeight();
    numOfAlphaLayers = data.alphamapLayers();
    if (!kDevelopmentBuild) return;
    heightMapBackup = data.GetHeights(0, 0, xResolution, zResolution);
    alphaMapBackup = data.GetAlphamaps(0, 0, alphaMapWidth, alphaMapHeight);
}

void RaiseLowerTerrain1::OnApplicationQuit() {
    // An empty backup means Start found no terrain to copy, so there is nothing to write back.
    if (!kDevelopmentBuild || !myTerrain || !myTerrain->terrainData || heightMapBackup.empty()) return;
    myTerrain->terrainData->SetHeights(0, 0, heightMapBackup);
    myTerrain->terrainData->SetAlphamaps(0, 0, alphaMapBackup);
}

void RaiseLowerTerrain1::setposition(Ref<Transform> temp) {
    Diggerposition = temp;
    Debug::Log("Position is set");
}

void RaiseLowerTerrain1::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Terrain")) return;
    Debug::Log(other.gameObject()->name + " hit to tarrain");
    if (myTerrain) {
        // The point is made relative to the terrain's origin. This dig happens on any contact,
        // whatever the bucket flags say.
        pos = transform()->position() - myTerrain->GetPosition();
        raiselowerTerrainArea(pos, 2, 2, SmoothArea, -0.0005f);
    }
    if (GlobalScripts::bucketinGround && GlobalScripts::bucketMoved) {
        Debug::Log("Digging");
        // Filling needs an empty bucket at the fill angle. Clearing bucketMoved means another
        // contact cannot pass the outer check until the bucket is marked as moved again.
        if (GlobalScripts::bucketEmpty && GlobalScripts::RequiredAngleFill) {
            GlobalScripts::bucketfilled = true;
            GlobalScripts::bucketEmpty = false;
            GlobalScripts::bucketMoved = false;
            Debug::Log("Bucket is now filled with mud");
        }
    }
}

void RaiseLowerTerrain1::Update() {
    if (!GlobalScripts::bucketfilled || !GlobalScripts::RequiredAngleEmpty) return;
    // Off the truck the bucket stays filled. The truck contact is cleared either way, so it has to
    // be reported anew before the next tip.
    if (GlobalScripts::bucketinTruck) {
        Debug::Log("Seccess Mud is in truck");
        GlobalScripts::bucketfilled = false;
        GlobalScripts::bucketEmpty = true;
    }
    GlobalScripts::bucketinTruck = false;
}

// The contact dig lands its patch (lenx + lenz) / 2 cells further along x and z than the
// every-frame dig would, counted from the origin after it has been clamped. DigWindow places a
// window from a point, so it is handed the middle of the cell that puts its origin exactly there.
Vector3 RaiseLowerTerrain1::ShiftedPoint(Vector3 point, int lenx, int lenz, int smooth, Vector3 size) const {
    // For along 10, extent 100, resolution 513 and length 3, with both lens 2: the cell is 51, the
    // origin 50 + 2 = 52, and the returned point (52 + 1 + 0.5) * 100 / 513, about 10.43. The half
    // cell keeps rounding from slipping into a neighbour.
    auto shiftedCentre = [&](float along, float extent, int resolution, int length) {
        const int cell = static_cast<int>((along / extent) * static_cast<float>(resolution));
        const int origin = std::clamp(cell - length / 2, 0, resolution) + (lenx + lenz) / 2;
        return (static_cast<float>(origin + length / 2) + 0.5f) * extent / static_cast<float>(resolution);
    };
    return {shiftedCentre(point.x, size.x, xResolution, lenx + smooth + 1), point.y,
            shiftedCentre(point.z, size.z, zResolution, lenz + smooth + 1)};
}

// The caller must have checked myTerrain, and Start must have read the resolutions.
void RaiseLowerTerrain1::raiselowerTerrainArea(Vector3 point, int lenx, int lenz, int smooth, float incdec) {
    if (!myTerrain->terrainData) return;
    TerrainData& data = *myTerrain->terrainData;
    const Vector3 shifted = ShiftedPoint(point, lenx, lenz, smooth, data.size());
    DigWindow(shifted, data.size(), xResolution, zResolution, lenx, lenz, smooth).Apply(data, incdec);
}

GW_COMPONENT(RaiseLowerTerrain1) {
    t.field("TestWithMouse", &RaiseLowerTerrain1::TestWithMouse)
        .field("myTerrain", &RaiseLowerTerrain1::myTerrain)
        .field("SmoothArea", &RaiseLowerTerrain1::SmoothArea)
        .field("DeformationTextureNum", &RaiseLowerTerrain1::DeformationTextureNum)
        .field("Diggerposition", &RaiseLowerTerrain1::Diggerposition)
        .op("setposition", &RaiseLowerTerrain1::setposition);
}

} // namespace gw
