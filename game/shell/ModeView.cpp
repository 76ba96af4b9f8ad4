/*
 * Reads the saved mission count once at start and turns it into the one progress marker to show,
 * hiding the other six.
 */
#include "game/shell/ModeView.h"

#include "engine/core/TypeRegistry.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(ModeView) {
    t.field("flare1", &ModeView::flare1)
        .field("flare2", &ModeView::flare2)
        .field("flare3", &ModeView::flare3)
        .field("flare4", &ModeView::flare4)
        .field("flare5", &ModeView::flare5)
        .field("flare6", &ModeView::flare6)
        .field("flare7", &ModeView::flare7);
}

int ModeView::MarkerFor(int unlocked) {
    // Counts below one full round, negatives included, light the first marker. So 43 gives 0, 44
    // gives 1, 307 gives 6, and 308 gives -1 because 7 is past the last marker.
    if (unlocked < kMissionsPerMarker) return 0;
    const int marker = unlocked / kMissionsPerMarker;
    return marker < kMarkers ? marker : -1;
}

void ModeView::Start() {
    const int lit = MarkerFor(SavedKeys::Tank1.Get());
    // Leaves the markers as the scene set them.
    if (lit < 0) return;
    const Ref<GameObject>* flares[kMarkers] = {&flare1, &flare2, &flare3, &flare4, &flare5, &flare6, &flare7};
    for (int i = 0; i < kMarkers; ++i)
        SetShown(*flares[i], i == lit);
}

} // namespace gw
