/*
 * Copies the saved level number into its field and starts the typing coroutine for the first
 * mission text.
 */
#include "game/shell/missions.h"

#include "engine/core/TypeRegistry.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/Typewriter.h"

namespace gw {

GW_COMPONENT(missions) {
    t.field("level", &missions::level)
        .field("missionbottom", &missions::missionbottom)
        .field("bottomstatements", &missions::bottomstatements)
        .field("typingsound", &missions::typingsound);
}

void missions::Start() {
    level = SavedKeys::selectedlevel.Get();
    // Guards front(), which is undefined on an empty vector; the level is set either way.
    if (bottomstatements.empty()) return;
    StartCoroutine(TypeOut(missionbottom, bottomstatements.front(), gameObject(), typingsound));
}

} // namespace gw
