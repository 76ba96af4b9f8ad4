/*
 * Keeps yaw, pitch and distance, and derives from them the rotation and position of an eye that
 * looks at a given centre.
 */
#include "kits/camrig/OrbitView.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace gw {

void OrbitView::Aim(Vector3 heading) {
    // A nearly vertical heading has no usable direction, so the old yaw stays.
    if (std::fabs(heading.x) + std::fabs(heading.z) > 1e-4f)
        yaw_ = std::atan2(heading.x, heading.z) * Mathf::Rad2Deg;
    pitch_ = 22.0f;
    distance_ = 16.0f;
}

void OrbitView::Turn(float yaw, float pitch) {
    yaw_ = std::fmod(yaw_ + yaw, 360.0f);
    // fmod keeps the sign: 10 turned by -30 gives -20, stored as 340.
    if (yaw_ < 0.0f) yaw_ += 360.0f;
    pitch_ = std::clamp(pitch_ + pitch, kMinPitch, kMaxPitch);
}

void OrbitView::Zoom(float factor) {
    if (factor > 0.0f) distance_ = std::clamp(distance_ * factor, kMinDistance, kMaxDistance);
}

Quaternion OrbitView::Rotation() const {
    return Quaternion::Euler(pitch_, yaw_, 0.0f);
}

Vector3 OrbitView::Eye(Vector3 centre) const {
    return centre - Rotation() * Vector3::forward() * distance_;
}

} // namespace gw
