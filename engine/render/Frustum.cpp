#include "engine/render/Frustum.h"

namespace gw {

Frustum::Frustum(const Mat4& vp) {
    // Each plane is the fourth row of the matrix plus or minus one of the others.
    auto row = [&vp](int r) {
        return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)};
    };
    const auto w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = row(axis);
        for (int side = 0; side < 2; ++side) {
            const float s = side == 0 ? 1.0f : -1.0f;
            Plane p{{w[0] + s * a[0], w[1] + s * a[1], w[2] + s * a[2]}, w[3] + s * a[3]};
            const float length = p.n.magnitude();
            if (length > 0.0f) p = {p.n / length, p.d / length};
            planes_[static_cast<size_t>(axis * 2 + side)] = p;
        }
    }
}

bool Frustum::SphereVisible(Vector3 c, float radius) const {
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.n, c) + p.d < -radius) return false;
    return true;
}

bool Frustum::BoxVisible(Vector3 min, Vector3 max) const {
    for (const Plane& p : planes_) {
        // The corner furthest along the plane's normal decides.
        const Vector3 far{p.n.x >= 0 ? max.x : min.x, p.n.y >= 0 ? max.y : min.y, p.n.z >= 0 ? max.z : min.z};
        if (Vector3::Dot(p.n, far) + p.d < 0.0f) return false;
    }
    return true;
}

} // namespace gw
