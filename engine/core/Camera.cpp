/*
 * Registers the three lens settings as named fields; `shownFrom` is left out of the registration.
 */
#include "engine/core/Camera.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(Camera) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane);
}

} // namespace gw
