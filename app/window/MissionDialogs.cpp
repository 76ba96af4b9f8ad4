#include "app/window/MissionDialogs.h"

#include "engine/core/GameObject.h"
#include "game/level/Panels_Vorel.h"

namespace gw {

bool MissionDialogs::Is(const GameObject& object) {
    const Panels_Vorel* panels = Panels_Vorel::instance.get();
    if (!panels) return false;
    for (const Ref<GameObject>* dialog : {&panels->pausedPanel, &panels->successPanel, &panels->victorypanel,
                                          &panels->failedPanel, &panels->commercialpanel})
        if (dialog->get() == &object) return true;
    return false;
}

} // namespace gw
