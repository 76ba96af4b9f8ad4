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
    const Vector3 start = object.transform()->localPosition();
    PositionTween* tween = object.GetComponent<PositionTween>();
    if (!tween) tween = object.AddComponent<PositionTween>();
    tween->from = start;
    tween->to = target;
    tween->duration = duration;
    tween->delay = 0.0f;
    tween->ease = ease;
    tween->set_enabled(true);
    tween->Restart();
    return *tween;
}

void PositionTween::Apply(Vector3 value) {
    transform()->set_localPosition(value);
}

} // namespace gw
