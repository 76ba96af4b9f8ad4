/*
 * Runs a test over the level's five dialog panels, skipping unset ones, to tell whether an object
 * is one of them or whether one is active; without a panels instance both answers are false.
 */
#include "app/window/MissionDialogs.h"

#include "engine/core/GameObject.h"
#include "game/level/Panels_Vorel.h"

namespace gw {

namespace {
template <class Match> bool AnyDialog(Match match) {
    const Panels_Vorel* panels = Panels_Vorel::instance.get();
    if (!panels) return false;
    for (const Ref<GameObject>* dialog : {&panels->pausedPanel, &panels->successPanel, &panels->victorypanel,
                                          &panels->failedPanel, &panels->commercialpanel})
        if (dialog->get() && match(*dialog->get())) return true;
    return false;
}
} // namespace

bool MissionDialogs::Is(const GameObject& object) {
    // Compares addresses, so a child of a dialog does not count.
    return AnyDialog([&object](const GameObject& dialog) { return &dialog == &object; });
}

bool MissionDialogs::Up() {
    return AnyDialog([](const GameObject& dialog) { return dialog.activeInHierarchy(); });
}

} // namespace gw
