/*
 * Turns a camera's lens and a pose into the matrices and axes of one frame, and maps world points
 * back to window pixels with them.
 */
#include "engine/render/RenderView.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

namespace gw {

RenderView RenderView::Of(const Camera& camera, int width, int height) {
    const Transform& t = *camera.transform();
    return Of(camera, t.position(), t.rotation(), width, height);
}

RenderView RenderView::Of(const Camera& camera, Vector3 eye, Quaternion q, int width, int height) {
    RenderView v;
    v.eye = eye;
    v.rotation = q;
    v.forward = q * Vector3::forward();
    v.right = q * Vector3::right();
    // The limits keep the projection finite: near stays above 0, far at least 1 beyond it, and a
    // window of zero height cannot divide the aspect ratio by 0.
    v.nearClip = std::max(camera.nearClipPlane, 0.01f);
    v.farClip = std::max(camera.farClipPlane, v.nearClip + 1.0f);
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    v.view = Mat4::View(v.eye, q);
    v.projection =
        Mat4::Perspective(std::clamp(camera.fieldOfView, 1.0f, 179.0f),
                          static_cast<float>(v.width) / static_cast<float>(v.height), v.nearClip, v.farClip);
    v.viewProj = v.projection * v.view;
    return v;
}

bool RenderView::ToScreen(Vector3 world, float& x, float& y) const {
    const auto clip = viewProj.Project(world);
    // Points at or behind the eye are refused before the divide, leaving x and y untouched.
    if (clip[3] <= nearClip * 0.5f) return false;
    x = (clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(width);
    // Clip y points up and pixels count down: at height 600, +1 gives 0 and -1 gives 600.
    y = (0.5f - clip[1] / clip[3] * 0.5f) * static_cast<float>(height);
    return true;
}

} // namespace gw
