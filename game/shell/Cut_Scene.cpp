/*
 * Switches between the cut scene's objects and the gameplay view, and records in the saved keys
 * that the scene was seen. Start does both at once, and the registered Cut_Sceneoff operation
 * repeats them on demand.
 */
#include "game/shell/Cut_Scene.h"

#include "engine/core/TypeRegistry.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(Cut_Scene) {
    t.field("vktcam", &Cut_Scene::vktcam)
        .field("canvas", &Cut_Scene::canvas)
        .field("cutscene", &Cut_Scene::cutscene)
        .field("terrain", &Cut_Scene::terrain)
        .field("canvas2", &Cut_Scene::canvas2)
        .field("txt_img", &Cut_Scene::txt_img)
        .op("Cut_Sceneoff", &Cut_Scene::Cut_Sceneoff);
}

void Cut_Scene::Start() {
    SavedKeys::snowscene.Set(1);
    if (SavedKeys::snowscene.Get() == 1) RestoreGameplayView();
}

// Sets each object to a fixed state instead of toggling it, so running it again after Start does
// no harm.
void Cut_Scene::RestoreGameplayView() {
    SetShown(cutscene, false);
    SetShown(vktcam, true);
    SetShown(canvas, true);
    SetShown(canvas2, true);
    SetShown(terrain, false);
    SetShown(txt_img, false);
}

void Cut_Scene::Cut_Sceneoff() {
    RestoreGameplayView();
    SavedKeys::snowscene.Set(1);
}

} // namespace gw
