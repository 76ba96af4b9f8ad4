#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mat4.h"

namespace gw {

class Camera;

// Where a frame is seen from: the camera's pose and lens turned into matrices for a viewport.
struct RenderView {
    Mat4 view;
    Mat4 projection;
    Mat4 viewProj;
    Vector3 eye;
    Quaternion rotation;
    Vector3 forward;
    Vector3 right;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int width = 1;
    int height = 1;

    static RenderView Of(const Camera& camera, int width, int height);
    // The camera's lens seen from another pose (the window's own views).
    static RenderView Of(const Camera& lens, Vector3 eye, Quaternion rotation, int width, int height);
    // Window pixel (x right, y down) of a world point; false when it is behind the camera.
    bool ToScreen(Vector3 world, float& x, float& y) const;
};

} // namespace gw
