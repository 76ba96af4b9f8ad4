/*
 * Turns a press on the screen into a black square in the texture of the mesh under it. Update
 * picks the press point and PaintAt does the rest: ScreenRay makes a world ray, the physics
 * raycast finds a collider, TextureCoordOf converts the hit into a texture coordinate, and the
 * texels there are overwritten. Any step that finds nothing ends the attempt with false and leaves
 * the texture as it was.
 */
#include "game/earthmoving/DrawOnMesh.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshMaterials.h"
#include "game/shell/Gui.h"

namespace gw {

GW_COMPONENT(DrawOnMesh) {
    t.field("cam", &DrawOnMesh::cam).field("PixelsSize", &DrawOnMesh::PixelsSize);
}

namespace {
struct Barycentric {
    float u = 0.0f, v = 0.0f, w = 0.0f;
    float distance = std::numeric_limits<float>::infinity();
};

// Where p falls on triangle abc (weights for a, b, c), and how far it lies from the triangle's
// plane: the hit point lies on one of the triangles, so the nearest plane that contains it wins.
Barycentric Weigh(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Cross products against the face normal give the weights as area shares: at p = b, v is 1 and
    // the others are 0; at p = c, w is 1.
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const Vector3 normal = Vector3::Cross(ab, ac);
    const float area = normal.sqrMagnitude();
    Barycentric out;
    // A triangle with no area has no usable normal and would divide by zero. It keeps the infinite
    // distance, which the caller reads as no match.
    if (area <= 0.0f) return out;
    const float v = Vector3::Dot(Vector3::Cross(ap, ac), normal) / area;
    const float w = Vector3::Dot(Vector3::Cross(ab, ap), normal) / area;
    const float u = 1.0f - v - w;
    // The small negative slack accepts points that rounding puts just outside an edge; without it
    // a hit on the seam of two triangles could miss both.
    constexpr float slack = -1e-4f;
    if (u < slack || v < slack || w < slack) return out;
    out = {u, v, w, std::fabs(Vector3::Dot(ap, normal.normalized()))};
    return out;
}
} // namespace

void DrawOnMesh::Start() {
    // This replaces whatever the cam field held. With no camera on the object, PaintAt returns
    // false.
    cam = GetComponent<Camera>();
}

void DrawOnMesh::ScreenRay(const Camera& camera, Vector2 screenPoint, Vector3& origin, Vector3& direction) {
    const float aspect = Gui::screenWidth / Gui::screenHeight;
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Pixels become -1 to 1 across the screen: x = 1440 on a width of 1920 gives 0.5. The field of
    // view is vertical, so the aspect ratio widens x alone.
    const float nx = 2.0f * screenPoint.x / Gui::screenWidth - 1.0f;
    const float ny = 2.0f * screenPoint.y / Gui::screenHeight - 1.0f;
    const Transform* t = camera.transform();
    // The ray goes through the picture the player sees, wherever the window drew it from.
    origin = camera.shownFrom ? camera.shownFrom->position : t->position();
    const Quaternion look = camera.shownFrom ? camera.shownFrom->rotation : t->rotation();
    direction = (look * Vector3{nx * tanHalf * aspect, ny * tanHalf, 1.0f}).normalized();
}

bool DrawOnMesh::TextureCoordOf(const RaycastHit& hit, Vector2& uv) {
    const auto* shape = dynamic_cast<const MeshCollider*>(hit.collider.get());
    const MeshFilter* filter = shape ? shape->GetComponent<MeshFilter>() : nullptr;
    // Triangle indices are used for both vertices and coordinates, so the two lists must be
    // equally long.
    if (!filter || filter->mesh.uv.size() != shape->vertices.size()) return false;
    const Vector3 local = shape->transform()->InverseTransformPoint(hit.point);
    Barycentric best;
    size_t bestFirst = 0;
    for (size_t i = 0; i + 2 < shape->triangles.size(); i += 3) {
        const auto a = static_cast<size_t>(shape->triangles[i]),
                   b = static_cast<size_t>(shape->triangles[i + 1]),
                   c = static_cast<size_t>(shape->triangles[i + 2]);
        if (a >= shape->vertices.size() || b >= shape->vertices.size() || c >= shape->vertices.size())
            continue;
        const Barycentric weights = Weigh(local, shape->vertices[a], shape->vertices[b], shape->vertices[c]);
        // The strict comparison keeps the first of equally near triangles and never accepts an
        // infinite distance, so bestFirst is meaningful only when best.distance is finite.
        if (weights.distance < best.distance) {
            best = weights;
            bestFirst = i;
        }
    }
    if (!std::isfinite(best.distance)) return false;
    const auto& tri = shape->triangles;
    const auto& coords = filter->mesh.uv;
    uv = coords[static_cast<size_t>(tri[bestFirst])] * best.u +
         coords[static_cast<size_t>(tri[bestFirst + 1])] * best.v +
         coords[static_cast<size_t>(tri[bestFirst + 2])] * best.w;
    return true;
}

bool DrawOnMesh::PaintAt(Vector2 screenPoint) {
    const Camera* view = cam.get();
    if (!view) return false;
    Vector3 origin, direction;
    ScreenRay(*view, screenPoint, origin, direction);
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit) || !hit.collider) return false;
    auto* surface = hit.collider->GetComponent<MeshMaterials>();
    Material* shared = surface ? surface->sharedMaterial() : nullptr;
    // The shared material is tested first, so material() is called only for a surface with a
    // texture and a mesh collider.
    if (!shared || !shared->mainTexture || !dynamic_cast<const MeshCollider*>(hit.collider.get()))
        return false;
    Texture2D* texture = surface->material()->mainTexture.get();
    Vector2 uv;
    if (!texture || !TextureCoordOf(hit, uv)) return false;
    const std::vector<Color> block(static_cast<size_t>(PixelsSize) * static_cast<size_t>(PixelsSize),
                                   Color::black());
    // The coordinate is scaled to the block's starting texel: (0.5, 0.25) on a 512 by 256 texture
    // gives (256, 64). The press point is thus a corner of the square, not its middle.
    texture->SetPixels(static_cast<int>(uv.x * static_cast<float>(texture->width())),
                       static_cast<int>(uv.y * static_cast<float>(texture->height())), PixelsSize, PixelsSize,
                       block);
    texture->Apply();
    return true;
}

void DrawOnMesh::Update() {
    // A touch takes precedence and returns, so one frame never paints for both finger and mouse.
    if (Input::touchCount() > 0) {
        PaintAt(Input::GetTouch(0).position);
        return;
    }
    if (!Input::GetMouseButton(0)) return;
    const Vector3 mouse = Input::mousePosition();
    PaintAt({mouse.x, mouse.y});
}

} // namespace gw
