#include "engine/physics/BoxGroundContact.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/TerrainHeightfieldShape.h"

namespace gw {
namespace {

btVector3 Clamp(const btVector3& p, const btVector3& half) {
    return {btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
            btClamped(p.z(), -half.z(), half.z())};
}

struct Nearest {
    btScalar distance2 = SIMD_INFINITY;
    btVector3 onBox, onTriangle;
    void Consider(const btVector3& box, const btVector3& triangle) {
        const btScalar d2 = (box - triangle).length2();
        if (d2 < distance2) {
            distance2 = d2;
            onBox = box;
            onTriangle = triangle;
        }
    }
};

// The point of segment from + t * along (t in 0..1) nearest the box: the squared distance is a
// convex quadratic between the t where the segment crosses a face plane, so the least of each
// piece's least is the answer.
void SegmentAgainstBox(const btVector3& from, const btVector3& along, const btVector3& half,
                       Nearest& nearest) {
    btScalar cuts[8] = {0, 1};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        if (along[i] == 0) continue;
        for (const btScalar side : {-half[i], half[i]}) {
            const btScalar t = (side - from[i]) / along[i];
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    for (int i = 1; i < count; ++i) // insertion sort of at most eight
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j)
            btSwap(cuts[j], cuts[j - 1]);
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar t0 = cuts[k];
        const btScalar t1 = cuts[k + 1];
        const btVector3 mid = from + along * ((t0 + t1) * btScalar(0.5));
        btScalar a = 0, b = 0; // the piece is a t^2 + b t + c
        for (int i = 0; i < 3; ++i) {
            if (mid[i] > half[i]) {
                a += along[i] * along[i];
                b += 2 * along[i] * (from[i] - half[i]);
            } else if (mid[i] < -half[i]) {
                a += along[i] * along[i];
                b += 2 * along[i] * (from[i] + half[i]);
            }
        }
        const btScalar t = a > 0 ? btClamped(-b / (2 * a), t0, t1) : t0;
        const btVector3 p = from + along * t;
        nearest.Consider(Clamp(p, half), p);
    }
}

int After(int i, int n) {
    return i + 1 < n ? i + 1 : 0;
}

// Whether p lies over the polygon's inside, along its normal `winding` (either length).
bool Over(const btVector3* poly, int n, const btVector3& winding, const btVector3& p) {
    for (int i = 0; i < n; ++i)
        if ((poly[After(i, n)] - poly[i]).cross(p - poly[i]).dot(winding) < 0) return false;
    return true;
}

// Separating-axis test of the box and the polygon, for a polygon whose plane cuts the box.
bool Separated(const btVector3& half, const btVector3* poly, int n) {
    btVector3 edges[4];
    for (int i = 0; i < n; ++i)
        edges[i] = poly[After(i, n)] - poly[i];
    auto apart = [&](const btVector3& axis) {
        const btScalar r =
            half.x() * btFabs(axis.x()) + half.y() * btFabs(axis.y()) + half.z() * btFabs(axis.z());
        btScalar low = axis.dot(poly[0]), high = low;
        for (int i = 1; i < n; ++i) {
            const btScalar p = axis.dot(poly[i]);
            low = btMin(low, p);
            high = btMax(high, p);
        }
        return low > r || high < -r;
    };
    for (int i = 0; i < 3; ++i) {
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        if (apart(axis)) return true;
        for (int e = 0; e < n; ++e)
            if (apart(axis.cross(edges[e]))) return true;
    }
    return false;
}

} // namespace

bool BoxPolygonClosest(const btVector3& half, const btVector3* tri, int n, btVector3& onBox,
                       btVector3& onTriangle) {
    const btVector3 normal = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    const btScalar area2 = normal.length2();
    if (!(area2 > 0)) return false;
    const btScalar radius =
        half.x() * btFabs(normal.x()) + half.y() * btFabs(normal.y()) + half.z() * btFabs(normal.z());
    const btScalar centre = -normal.dot(tri[0]); // the box's centre over the plane, times |normal|
    const bool cut = btFabs(centre) <= radius;
    if (cut && !Separated(half, tri, n)) return false;

    Nearest nearest;
    for (int i = 0; i < n; ++i)
        nearest.Consider(Clamp(tri[i], half), tri[i]);
    // A box corner over the triangle's inside; where the plane cuts the box the nearest pair
    // always has an end on the triangle's rim.
    if (!cut) {
        // Only the corners nearest the plane: from any other, the box's edge along an axis that
        // leads clearly nearer the plane holds a nearer point over or by the triangle.
        int only = 0, side = 0; // per axis bit: the one side kept, and on which side
        for (int i = 0; i < 3; ++i) {
            if (2 * half[i] * btFabs(normal[i]) <= btScalar(1e-3) * radius) continue;
            only |= 1 << i;
            if ((normal[i] > 0) != (centre > 0)) side |= 1 << i;
        }
        for (int k = 0; k < 8; ++k) {
            if ((k ^ side) & only) continue;
            const btVector3 corner((k & 1) ? half.x() : -half.x(), (k & 2) ? half.y() : -half.y(),
                                   (k & 4) ? half.z() : -half.z());
            if (Over(tri, n, normal, corner))
                nearest.Consider(corner, corner - normal * (normal.dot(corner - tri[0]) / area2));
        }
    }
    // The rim's edges, each skipped where its bounds lie no nearer the box than the best so far
    // (a box lying on a piece has most of them at the very gap its corners already found).
    for (int i = 0; i < n; ++i) {
        const btVector3& a = tri[i];
        const btVector3& b = tri[After(i, n)];
        btScalar bound2 = 0;
        for (int j = 0; j < 3; ++j) {
            const btScalar out = btMax(btMin(a[j], b[j]) - half[j], -half[j] - btMax(a[j], b[j]));
            if (out > 0) bound2 += out * out;
        }
        if (bound2 < nearest.distance2) SegmentAgainstBox(a, b - a, half, nearest);
    }
    if (!(nearest.distance2 > 0)) return false;
    onBox = nearest.onBox;
    onTriangle = nearest.onTriangle;
    return true;
}

namespace {

// A point where the box meets a triangle, in the box's frame: on the triangle's surface (its
// margin not added), the normal from the triangle towards the box, the gap between the cores.
struct Touch {
    btVector3 onTriangle, normal;
    btScalar gap;
    int part, index;
};

class BoxGroundAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    BoxGroundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* box,
                       const btCollisionObjectWrapper* ground, bool swapped)
        : btActivatingCollisionAlgorithm(ci, box, ground), swapped_(swapped),
          manifold_(m_dispatcher->getNewManifold(box->getCollisionObject(), ground->getCollisionObject())) {}
    ~BoxGroundAlgorithm() override {
        m_dispatcher->clearManifold(manifold_);
        m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1; // no swept tests in this game
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

  private:
    bool swapped_;
    btPersistentManifold* manifold_;
    btAlignedObjectArray<Touch> touches_; // kept between steps so a step allocates nothing
};

// Where a face of the box lies nearly flat on the triangle (within kFlat of parallel), the face's
// corners over the triangle and the triangle's corners under the face: a box resting on the
// ground is held at its corners, not at whichever one point is nearest.
constexpr btScalar kFlat = btScalar(0.966); // cos 15 degrees
void FlatTouches(const btVector3& half, const btVector3* tri, int n, btScalar reach, int part, int index,
                 btAlignedObjectArray<Touch>& out) {
    const btVector3 winding = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    btVector3 up = winding.normalized();
    if (up.dot(-tri[0]) < 0) up = -up; // towards the box's centre
    const int axis = up.absolute().maxAxis();
    if (btFabs(up[axis]) < kFlat) return;
    const btScalar face = up[axis] > 0 ? -half[axis] : half[axis];
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (int k = 0; k < 4; ++k) {
        btVector3 corner;
        corner[axis] = face;
        corner[u] = (k & 1) ? half[u] : -half[u];
        corner[v] = (k & 2) ? half[v] : -half[v];
        const bool inside = Over(tri, n, winding, corner);
        const btScalar gap = up.dot(corner - tri[0]);
        if (inside && gap > 0 && gap <= reach) out.push_back({corner - up * gap, up, gap, part, index});
    }
    // A corner of the triangle meets the face square on.
    btVector3 square(0, 0, 0);
    square[axis] = face < 0 ? 1 : -1;
    for (int i = 0; i < n; ++i) {
        const btScalar gap = (face - tri[i][axis]) * square[axis];
        if (gap > 0 && gap <= reach && btFabs(tri[i][u]) <= half[u] && btFabs(tri[i][v]) <= half[v])
            out.push_back({tri[i], square, gap, part, index});
    }
}

// Four of the touches that hold the box best, as Bullet's manifold keeps four: the deepest, the
// one farthest from it, the one farthest off the line through those two, the one farthest
// outside the three.
void KeepFour(btAlignedObjectArray<Touch>& touches) {
    if (touches.size() <= 4) return;
    auto best = [&](int from, auto&& score) {
        int pick = from;
        btScalar top = -SIMD_INFINITY;
        for (int i = from; i < touches.size(); ++i)
            if (const btScalar sc = score(touches[i].onTriangle); sc > top) {
                top = sc;
                pick = i;
            }
        touches.swap(from, pick);
    };
    int deepest = 0;
    for (int i = 1; i < touches.size(); ++i)
        if (touches[i].gap < touches[deepest].gap) deepest = i;
    touches.swap(0, deepest);
    const btVector3 a = touches[0].onTriangle;
    best(1, [&](const btVector3& p) { return (p - a).length2(); });
    const btVector3 b = touches[1].onTriangle;
    best(2, [&](const btVector3& p) { return (p - a).cross(b - a).length2(); });
    const btVector3 c = touches[2].onTriangle;
    const btScalar abc = (b - a).cross(c - a).length();
    best(3, [&](const btVector3& p) {
        return (p - a).cross(b - a).length() + (p - b).cross(c - b).length() + (p - c).cross(a - c).length() -
               abc;
    });
    touches.resize(4);
}

// One solid box against the ground's triangles, in the ground's frame.
struct BoxTriangles : TerrainHeightfieldShape::PieceCallback {
    const btCollisionObjectWrapper* boxWrap;
    const btCollisionObjectWrapper* groundWrap;
    btManifoldResult* result;
    btPersistentManifold* manifold;
    const btDispatcherInfo* info;
    btDispatcher* dispatcher;
    btTransform boxInGround;
    btVector3 half, lo, hi;
    btScalar boxMargin, groundMargin, reach;
    bool groundFirst;
    bool pieces = false; // set by the ground before the first triangle
    btAlignedObjectArray<Touch>& touches;

    explicit BoxTriangles(btAlignedObjectArray<Touch>& kept) : touches(kept) { touches.resize(0); }

    void processTriangle(btVector3* triangle, int part, int index) override {
        if (!TestTriangleAgainstAabb2(triangle, lo, hi)) return;
        if (!pieces) { // rough ground, Bullet's own cells: Bullet's own tests, point for point
            Bullets(triangle, part, index);
            return;
        }
        const btVector3 local[3] = {boxInGround.invXform(triangle[0]), boxInGround.invXform(triangle[1]),
                                    boxInGround.invXform(triangle[2])};
        if (!Touches(local, 3, part, index)) Bullets(triangle, part, index);
    }

    // A plane piece whole: half the tests of its two triangles, the same nearest point. Where the
    // box may reach into it, its triangles go to Bullet's test as they always did.
    void processQuad(btVector3* quad, int part, int index) override {
        btVector3 low = quad[0], high = quad[0];
        for (int i = 1; i < 4; ++i) {
            low.setMin(quad[i]);
            high.setMax(quad[i]);
        }
        if (!TestAabbAgainstAabb2(low, high, lo, hi)) return;
        const btVector3 local[4] = {boxInGround.invXform(quad[0]), boxInGround.invXform(quad[1]),
                                    boxInGround.invXform(quad[2]), boxInGround.invXform(quad[3])};
        if (Touches(local, 4, part, index)) return;
        btVector3 first[3] = {quad[0], quad[1], quad[3]};
        btVector3 second[3] = {quad[3], quad[1], quad[2]};
        processTriangle(first, part, index);
        processTriangle(second, part + 1, index);
    }

    // The touches of a triangle or plane piece in the box's frame, or false where the box's core
    // may reach into it.
    bool Touches(const btVector3* local, int n, int part, int index) {
        btVector3 onBox, onTriangle;
        if (!BoxPolygonClosest(half, local, n, onBox, onTriangle)) return false;
        const btVector3 apart = onBox - onTriangle;
        const btScalar gap = apart.length();
        if (gap > reach) return true;
        const int before = touches.size();
        FlatTouches(half, local, n, reach, part, index, touches);
        btScalar flattest = SIMD_INFINITY;
        for (int i = before; i < touches.size(); ++i)
            flattest = btMin(flattest, touches[i].gap);
        // The nearest pair itself, unless a flat face's corner is as near.
        if (gap < flattest - kSameGap) touches.push_back({onTriangle, apart / gap, gap, part, index});
        return true;
    }

    void Add(const Touch& t) {
        if (groundFirst)
            result->setShapeIdentifiersA(t.part, t.index);
        else
            result->setShapeIdentifiersB(t.part, t.index);
        const btTransform& box = boxWrap->getWorldTransform();
        result->addContactPoint(box.getBasis() * t.normal, box * (t.onTriangle + t.normal * groundMargin),
                                t.gap - boxMargin - groundMargin);
    }

    // Where the box's core reaches into the triangle: Bullet's own test of the pair.
    void Bullets(btVector3* triangle, int part, int index) {
        if (groundFirst)
            result->setShapeIdentifiersA(part, index);
        else
            result->setShapeIdentifiersB(part, index);
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        shape.setMargin(groundMargin);
        const btCollisionObjectWrapper wrap(groundWrap, &shape, groundWrap->getCollisionObject(),
                                            groundWrap->getWorldTransform(), part, index);
        btCollisionAlgorithm* algorithm =
            dispatcher->findAlgorithm(boxWrap, &wrap, manifold, BT_CONTACT_POINT_ALGORITHMS);
        const btCollisionObjectWrapper* kept = groundFirst ? result->getBody0Wrap() : result->getBody1Wrap();
        if (groundFirst)
            result->setBody0Wrap(&wrap);
        else
            result->setBody1Wrap(&wrap);
        algorithm->processCollision(boxWrap, &wrap, *info, result);
        if (groundFirst)
            result->setBody0Wrap(kept);
        else
            result->setBody1Wrap(kept);
        algorithm->~btCollisionAlgorithm();
        dispatcher->freeCollisionAlgorithm(algorithm);
    }

    static constexpr btScalar kSameGap = btScalar(1e-4);
};

void BoxGroundAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                                          btManifoldResult* result) {
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* groundWrap = swapped_ ? body0 : body1;
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const auto* ground = static_cast<const TerrainHeightfieldShape*>(groundWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);
    manifold_->setBodies(boxWrap->getCollisionObject(), groundWrap->getCollisionObject());

    BoxTriangles walk(touches_);
    walk.boxWrap = boxWrap;
    walk.groundWrap = groundWrap;
    walk.result = result;
    walk.manifold = manifold_;
    walk.info = &info;
    walk.dispatcher = m_dispatcher;
    walk.boxInGround = groundWrap->getWorldTransform().inverse() * boxWrap->getWorldTransform();
    walk.half = box->getHalfExtentsWithoutMargin();
    walk.boxMargin = box->getMargin();
    walk.groundMargin = ground->getMargin();
    walk.groundFirst = result->getBody0Internal() == groundWrap->getCollisionObject();
    walk.reach = manifold_->getContactBreakingThreshold() + walk.boxMargin + walk.groundMargin;
    box->getAabb(walk.boxInGround, walk.lo, walk.hi);
    const btVector3 extra(walk.groundMargin, walk.groundMargin, walk.groundMargin);
    walk.lo -= extra;
    walk.hi += extra;
    ground->ProcessPlanePieces(&walk, walk.lo, walk.hi, &walk.pieces);
    KeepFour(walk.touches);
    for (int i = 0; i < walk.touches.size(); ++i)
        walk.Add(walk.touches[i]);
    result->refreshContactPoints();
}

} // namespace

struct BoxGroundContact::Create : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* bullets = nullptr; // Bullet's own, for everything else

    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
        const btCollisionObjectWrapper* box = m_swapped ? body1 : body0;
        const btCollisionObjectWrapper* ground = m_swapped ? body0 : body1;
        const bool solid = !((box->getCollisionObject()->getCollisionFlags() |
                              ground->getCollisionObject()->getCollisionFlags()) &
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!solid || !dynamic_cast<const TerrainHeightfieldShape*>(ground->getCollisionShape()))
            return bullets->CreateCollisionAlgorithm(ci, body0, body1);
        static_assert(sizeof(BoxGroundAlgorithm) <= sizeof(btConvexConcaveCollisionAlgorithm),
                      "fits the dispatcher's pool");
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxGroundAlgorithm));
        return new (memory) BoxGroundAlgorithm(ci, box, ground, m_swapped);
    }
};

BoxGroundContact::BoxGroundContact(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration)
    : boxFirst_(std::make_unique<Create>()), groundFirst_(std::make_unique<Create>()) {
    boxFirst_->bullets =
        configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE);
    groundFirst_->bullets =
        configuration.getCollisionAlgorithmCreateFunc(TERRAIN_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    groundFirst_->m_swapped = true;
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE, boxFirst_.get());
    dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, groundFirst_.get());
}

BoxGroundContact::~BoxGroundContact() = default;

} // namespace gw
