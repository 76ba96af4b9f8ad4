#include "game/shell/Start1.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(Start1) {
    t.field("Envirement", &Start1::Envirement);
}

void Start1::Awake() {
    GameObject* scenery = Envirement.get();
    if (!scenery) return;
    // Templates wait inactive in the scene; the copy is the one that shows.
    World::Current().Instantiate(*scenery, transform()->position(), transform()->rotation())->SetActive(true);
}

} // namespace gw
