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
    const Vector3 start = object.transform()->localScale();
    ScaleTween* tween = object.GetComponent<ScaleTween>();
    if (!tween) tween = object.AddComponent<ScaleTween>();
    tween->from = start;
    tween->to = target;
    tween->duration = duration;
    tween->delay = 0.0f;
    tween->ease = ease;
    tween->set_enabled(true);
    tween->Restart();
    return *tween;
}

void ScaleTween::Apply(Vector3 value) {
    transform()->set_localScale(value);
}

} // namespace gw
