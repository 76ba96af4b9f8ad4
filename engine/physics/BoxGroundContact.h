#pragma once
#include <memory>

#include <LinearMath/btVector3.h>

class btCollisionDispatcher;
class btCollisionConfiguration;

namespace gw {

// The closest points between a box's core (centred on the origin, half sides `half`, axes along
// x, y, z) and a flat convex polygon of three or four corners (in order round it) given in the
// box's frame. Returns false where the two may overlap or touch (no direction to push them
// apart), which is left to Bullet's own penetration test.
bool BoxPolygonClosest(const btVector3& half, const btVector3* corners, int count, btVector3& onBox,
                       btVector3& onPolygon);

// A solid box's contact with a TerrainHeightfieldShape: the same walk over the ground's pieces
// and triangles as Bullet's convex-against-concave test, the same one point per triangle within
// reach, but each found exactly by the box-triangle test above instead of a general distance
// search (GJK) made and thrown away per triangle. Boxes are what the machines are built of, so
// this is most of what a step costs on the ground. Triggers, other shapes and queries keep
// Bullet's own tests.
// Registered with the dispatcher while it lives.
class BoxGroundContact {
  public:
    BoxGroundContact(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration);
    ~BoxGroundContact();

  private:
    struct Create;
    std::unique_ptr<Create> boxFirst_, groundFirst_;
};

} // namespace gw
