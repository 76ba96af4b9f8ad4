/*
 * Slides a panel in whenever it is enabled and parks it aside when disabled.
 */
#include "game/rigs/Tweening.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "kits/uitween/PositionTween.h"

namespace gw {

GW_COMPONENT(Tweening) {}

void Tweening::OnEnable() {
    Vector3 home = transform()->localPosition();
    // Only x changes, so the tween keeps the y and z the panel has now.
    home.x = 0.0f;
    PositionTween::Run(*gameObject(), home, kDuration, TweenEase::OutElastic);
}

void Tweening::OnDisable() {
    transform()->set_localPosition(kWaiting);
}

} // namespace gw
