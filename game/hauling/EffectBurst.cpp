#include "game/hauling/EffectBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(EffectBurst) {
    t.field("lifetime", &EffectBurst::lifetime).op("Finish", &EffectBurst::Finish);
}

void EffectBurst::OnEnable() {
    // A burst cut short by hiding leaves its timer behind; the fresh showing starts a fresh one.
    CancelInvoke();
    Invoke("Finish", lifetime);
}

void EffectBurst::Finish() {
    gameObject()->SetActive(false);
}

} // namespace gw
