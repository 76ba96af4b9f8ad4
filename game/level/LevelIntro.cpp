/*
 * Turns the camera if asked, shows the listed objects, and after the delay hides them, starts the
 * objectives and destroys itself.
 */
#include "game/level/LevelIntro.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/level/StatmentView.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(LevelIntro) {
    t.field("Cam", &LevelIntro::Cam)
        .field("ToEnable", &LevelIntro::ToEnable)
        .field("CamDummie", &LevelIntro::CamDummie)
        .field("DontRotate", &LevelIntro::DontRotate)
        .field("delay", &LevelIntro::delay)
        .op("EndIt", &LevelIntro::EndIt);
}

void LevelIntro::ShowIntroObjects(bool shown) {
    for (const Ref<GameObject>& o : ToEnable)
        SetShown(o, shown);
}

void LevelIntro::OnEnable() {
    // DontRotate is what switches the copy on: while it is false, or either reference is unset,
    // the camera keeps its own rotation.
    if (CamDummie && DontRotate && Cam) Cam->transform()->set_rotation(CamDummie->rotation());
    ShowIntroObjects(true);
    Invoke("EndIt", delay);
}

void LevelIntro::EndIt() {
    ShowIntroObjects(false);
    if (StatmentView* view = StatmentView::instance.get()) view->InitObjeiveMech();
    World::Current().Destroy(this);
}

} // namespace gw
