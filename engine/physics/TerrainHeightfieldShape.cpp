#include "engine/physics/TerrainHeightfieldShape.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace gw {
namespace {
// A solid body's contact with the ground. Triggers, sweeps and the rest get Bullet's own cells,
// so what they report stays exactly as it was.
bool SolidContact(btTriangleCallback* callback) {
    const auto* contact = dynamic_cast<btConvexTriangleCallback*>(callback);
    if (!contact || !contact->m_manifoldPtr) return false;
    const btPersistentManifold& m = *contact->m_manifoldPtr;
    return !((m.getBody0()->getCollisionFlags() | m.getBody1()->getCollisionFlags()) &
             btCollisionObject::CF_NO_CONTACT_RESPONSE);
}
} // namespace

TerrainHeightfieldShape::TerrainHeightfieldShape(int resolution, const float* heights)
    : btHeightfieldTerrainShape(resolution, resolution, heights, 0.0f, 1.0f, 1, false) {}

float TerrainHeightfieldShape::Sample(int x, int z) const {
    return m_heightfieldDataFloat[static_cast<size_t>(z) * m_heightStickWidth + x];
}

// Cells whose near and far edges are each at one height (a level cell, or a slope facing along
// z) join their neighbours along x at the same two heights: the strip is one plane. Level strips
// also stack along z into rectangles. What is left, cells sloping along x, is joined the same way
// along z. Pieces stop at kMaxPieceMetres a side; everything else is a cell of its own.
// The walk reads two rows of samples at a time and keeps its scratch arrays between calls: at
// fine resolutions a body's bounds span hundreds of cells, and this runs for each of its boxes
// every step.
void TerrainHeightfieldShape::Gather(int x0, int z0, int x1, int z1, Scratch& scratch) const {
    const int maxWide = btMax(1, static_cast<int>(kMaxPieceMetres / m_localScaling[0]));
    const int maxLong = btMax(1, static_cast<int>(kMaxPieceMetres / m_localScaling[2]));
    const int wide = x1 - x0;
    btAlignedObjectArray<Block>& out = scratch.blocks;
    btAlignedObjectArray<int>& open = scratch.open;
    btAlignedObjectArray<int>& next = scratch.next;
    btAlignedObjectArray<int>& loose = scratch.loose; // cells left for the second pass, by rows
    out.resize(0);
    open.resize(0);
    loose.resize(0);
    for (int z = z0; z < z1; ++z) {
        const float* nearRow = m_heightfieldDataFloat + static_cast<size_t>(z) * m_heightStickWidth;
        const float* farRow = nearRow + m_heightStickWidth;
        next.resize(0);
        for (int x = x0; x < x1;) {
            const float near = nearRow[x];
            const float far = farRow[x];
            if (!(nearRow[x + 1] == near && farRow[x + 1] == far)) {
                loose.push_back(((x - x0) << 16) | (z - z0));
                ++x;
                continue;
            }
            // Cell `end - 1` is in the strip, so its far side is at the strip's two heights
            // already; eight cells are looked at a time, as level ground is most of a map.
            const int limit = btMin(x1, x + maxWide);
            int end = x + 1;
            while (end + 8 <= limit) {
                int same = 0;
                for (int k = 1; k <= 8; ++k)
                    same += (nearRow[end + k] == near) & (farRow[end + k] == far);
                if (same != 8) break;
                end += 8;
            }
            while (end < limit && nearRow[end + 1] == near && farRow[end + 1] == far)
                ++end;
            const bool level = near == far;
            if (level || end - x > 1) {
                int joined = -1;
                for (int i = 0; level && i < open.size() && joined < 0; ++i) {
                    const Block& above = out[open[i]];
                    if (above.x == x && above.width == end - x && above.length < maxLong &&
                        Sample(x, above.z) == near)
                        joined = open[i];
                }
                if (joined >= 0) {
                    ++out[joined].length;
                } else {
                    joined = out.size();
                    out.push_back({x, z, end - x, 1, true});
                }
                if (level) next.push_back(joined);
            } else {
                loose.push_back(((x - x0) << 16) | (z - z0));
            }
            x = end;
        }
        open = next;
    }
    // The cells left, by columns (a counting sort keeps each column's rows in order).
    btAlignedObjectArray<int>& counts = scratch.counts;
    btAlignedObjectArray<int>& column = scratch.column;
    counts.resize(wide + 1);
    for (int i = 0; i <= wide; ++i)
        counts[i] = 0;
    for (int i = 0; i < loose.size(); ++i)
        ++counts[(loose[i] >> 16) + 1];
    for (int i = 1; i <= wide; ++i)
        counts[i] += counts[i - 1];
    column.resize(loose.size());
    for (int i = 0; i < loose.size(); ++i)
        column[counts[loose[i] >> 16]++] = loose[i];
    for (int i = 0; i < column.size();) {
        const int x = x0 + (column[i] >> 16);
        const int z = z0 + (column[i] & 0xffff);
        int end = z + 1;
        int j = i + 1;
        const float left = Sample(x, z);
        const float right = Sample(x + 1, z);
        const bool plane = Sample(x, z + 1) == left && Sample(x + 1, z + 1) == right;
        if (plane) {
            while (end < z1 && end - z < maxLong && j < column.size() && column[j] == (column[i] + end - z) &&
                   Sample(x, end + 1) == left && Sample(x + 1, end + 1) == right) {
                ++end;
                ++j;
            }
        }
        out.push_back({x, z, 1, end - z, plane});
        i = j;
    }
}

void TerrainHeightfieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                                  const btVector3& aabbMax) const {
    if (SolidContact(callback))
        ProcessPlanePieces(callback, aabbMin, aabbMax);
    else
        btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
}

void TerrainHeightfieldShape::ProcessPlanePieces(btTriangleCallback* callback, const btVector3& aabbMin,
                                                 const btVector3& aabbMax, bool* pieces) const {
    Walk(callback, nullptr, aabbMin, aabbMax, pieces);
}

void TerrainHeightfieldShape::ProcessPlanePieces(PieceCallback* callback, const btVector3& aabbMin,
                                                 const btVector3& aabbMax, bool* pieces) const {
    Walk(callback, callback, aabbMin, aabbMax, pieces);
}

void TerrainHeightfieldShape::Walk(btTriangleCallback* callback, PieceCallback* quads,
                                   const btVector3& aabbMin, const btVector3& aabbMax, bool* pieces) const {
    // The cells under the box, found as Bullet finds them (one cell of slack on each side).
    const btVector3 inverse(1.0f / m_localScaling[0], 1.0f / m_localScaling[1], 1.0f / m_localScaling[2]);
    int lo[3], hi[3];
    quantizeWithClamp(lo, aabbMin * inverse + m_localOrigin, 0);
    quantizeWithClamp(hi, aabbMax * inverse + m_localOrigin, 1);
    const int startX = btMax(lo[0] - 1, 0);
    const int endX = btMin(hi[0] + 1, m_heightStickWidth - 1);
    const int startZ = btMax(lo[2] - 1, 0);
    const int endZ = btMin(hi[2] + 1, m_heightStickLength - 1);
    if (startX >= endX || startZ >= endZ) return;

    Scratch own;
    Scratch& scratch = scratch_.walking ? own : scratch_;
    struct Walking {
        bool& flag;
        explicit Walking(bool& f) : flag(f) { flag = true; }
        ~Walking() { flag = false; }
    } walking(scratch.walking);
    Gather(startX, startZ, endX, endZ, scratch);
    const btAlignedObjectArray<Block>& blocks = scratch.blocks;
    bool merged = false;
    for (int i = 0; i < blocks.size() && !merged; ++i)
        merged = blocks[i].width > 1 || blocks[i].length > 1;
    if (pieces) *pieces = merged;
    if (!merged) {
        btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }

    const float bottom = aabbMin[1];
    const float top = aabbMax[1];
    for (int i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const int x1 = b.x + b.width;
        const int z1 = b.z + b.length;
        btVector3 near0, far0, near1, far1; // (x, z), (x, z1), (x1, z), (x1, z1)
        getVertex(b.x, b.z, near0);
        getVertex(b.x, z1, far0);
        getVertex(x1, b.z, near1);
        getVertex(x1, z1, far1);
        auto within = [&](const btVector3& a, const btVector3& c, const btVector3& d) {
            return btMin(a[1], btMin(c[1], d[1])) <= top && btMax(a[1], btMax(c[1], d[1])) >= bottom;
        };
        if (quads && b.plane) {
            btVector3 v[4] = {near0, far0, far1, near1};
            if (btMin(btMin(near0[1], far0[1]), btMin(near1[1], far1[1])) <= top &&
                btMax(btMax(near0[1], far0[1]), btMax(near1[1], far1[1])) >= bottom)
                quads->processQuad(v, 2 * b.x, b.z);
            continue;
        }
        // Bullet's split of a cell, drawn over the whole block.
        btVector3 v[3] = {near0, far0, near1};
        if (within(near0, far0, near1)) callback->processTriangle(v, 2 * b.x, b.z);
        v[0] = near1;
        v[1] = far0;
        v[2] = far1;
        if (within(near1, far0, far1)) callback->processTriangle(v, 2 * b.x + 1, b.z);
    }
}

} // namespace gw
