#pragma once
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace gw {

// Paints black squares of `PixelsSize` texels into the texture of whatever mesh the player
// presses on, seen through this camera. Only meshes with a mesh collider and a main texture take
// paint; the paint is in the texture itself, so everything sharing it shows the mark.
class DrawOnMesh : public Component {
  public:
    Ref<Camera> cam;
    int PixelsSize = 10;

    void Start() override;
    void Update() override;

    // Paints at a screen point (pixels, from the bottom-left); false when nothing took paint.
    bool PaintAt(Vector2 screenPoint);
    // The texture coordinate of a hit on a mesh collider, from the mesh's own coordinates.
    static bool TextureCoordOf(const RaycastHit& hit, Vector2& uv);
    // The world ray from a camera (from where its picture was drawn) through a screen point.
    static void ScreenRay(const Camera& camera, Vector2 screenPoint, Vector3& origin, Vector3& direction);
};

} // namespace gw
