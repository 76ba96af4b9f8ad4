#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace gw::test {

inline std::string describe(Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline ::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << describe(actual) << " is not within " << tolerance << " of " << describe(expected);
}

// Two quaternions are the same rotation when they carry every basis vector to the same place
// (q and -q included), which is a far finer check than Quaternion::Angle's dead zone.
inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float tolerance = 1e-5f) {
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        if (Vector3::Distance(actual * axis, expected * axis) > tolerance)
            return ::testing::AssertionFailure()
                   << "rotations differ on " << describe(axis) << ": " << describe(actual * axis) << " vs "
                   << describe(expected * axis);
    }
    return ::testing::AssertionSuccess();
}

} // namespace gw::test
