#include "kits/uitween/PositionTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(PositionTween) {
    t.base<TweenRunner>();
}

PositionTween& PositionTween::Run(GameObject& object, Vector3 target, float duration, TweenEase ease) {
    // A new tween starts at once, so where the object stands is read before it exists.
    return Launch<PositionTween>(object, object.transform()->localPosition(), target, duration, ease);
}

void PositionTween::Apply(Vector3 value) {
    transform()->set_localPosition(value);
}

} // namespace gw
