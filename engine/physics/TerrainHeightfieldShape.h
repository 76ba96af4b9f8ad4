#pragma once
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace gw {

// Bullet's heightfield over a terrain's float heights (0..1, y up, each cell split along the
// diagonal from (x, z + 1) to (x + 1, z)), handing plane ground to a solid body in big pieces: a
// body lying on level ground or the even slope around a dug pit is tested against two triangles
// per plane rectangle of cells instead of two per cell, so what it costs does not grow with the
// map's resolution. The surface is exactly the same. Where the area under the body has no plane
// piece of more than one cell, the triangles are exactly Bullet's own,
// in Bullet's order; so are those handed to triggers, sweeps and every other query.
class TerrainHeightfieldShape : public btHeightfieldTerrainShape {
  public:
    TerrainHeightfieldShape(int resolution, const float* heights);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    // The walk a solid body's contact gets: plane pieces where there are any (pieces of more than
    // one cell at most kMaxPieceMetres a side), else Bullet's own cells. `pieces`, if given, is
    // set before the first triangle is handed over: whether they are pieces or Bullet's cells.
    void ProcessPlanePieces(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax,
                            bool* pieces = nullptr) const;

    // A walk that takes each plane piece whole: its four corners in order round it (the first
    // three are its first triangle's), part and index those of that triangle. Cells that are not
    // plane still come as their two triangles.
    struct PieceCallback : btTriangleCallback {
        virtual void processQuad(btVector3* corners, int part, int index) = 0;
    };
    void ProcessPlanePieces(PieceCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax,
                            bool* pieces = nullptr) const;

    // Pieces no bigger than a machine or so keep Bullet's distance tests well conditioned.
    static constexpr float kMaxPieceMetres = 8.0f;

  private:
    struct Block {
        int x, z, width, length; // in cells
        bool plane;              // false for a lone cell bent along its diagonal
    };
    float Sample(int x, int z) const;

    // Kept between walks so a step allocates nothing here (the physics runs on one thread).
    struct Scratch {
        btAlignedObjectArray<int> open, next, loose, counts, column;
        btAlignedObjectArray<Block> blocks;
        bool walking = false; // a walk's callback walking the ground again gets arrays of its own
    };
    mutable Scratch scratch_;
    void Gather(int x0, int z0, int x1, int z1, Scratch& scratch) const; // into scratch.blocks
    void Walk(btTriangleCallback* callback, PieceCallback* quads, const btVector3& aabbMin,
              const btVector3& aabbMax, bool* pieces) const;
};

} // namespace gw
