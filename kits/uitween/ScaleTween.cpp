#include "kits/uitween/ScaleTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(ScaleTween) {
    t.base<TweenRunner>();
}

ScaleTween& ScaleTween::Run(GameObject& object, Vector3 target, float duration, TweenEase ease) {
    // A new tween starts at once, so where the object stands is read before it exists.
    return Launch<ScaleTween>(object, object.transform()->localScale(), target, duration, ease);
}

void ScaleTween::Apply(Vector3 value) {
    transform()->set_localScale(value);
}

} // namespace gw
