#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw {

// Bullet takes our coordinates as they are: its formulas hold in a left-handed frame as well,
// so positions, rotations and angular velocities pass through unchanged.
inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 ToEngine(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToEngine(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline bool SamePose(Vector3 p1, Quaternion q1, Vector3 p2, Quaternion q2) {
    return p1 == p2 && q1.x == q2.x && q1.y == q2.y && q1.z == q2.z && q1.w == q2.w;
}

} // namespace gw
