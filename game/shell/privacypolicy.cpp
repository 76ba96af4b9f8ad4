/*
 * Switches between the policy page and the button that opens it. Both click handlers go through
 * ShowPolicy, which keeps the two views opposite.
 */
#include "game/shell/privacypolicy.h"

#include "engine/core/TypeRegistry.h"
#include "game/shell/Shown.h"

namespace gw {

GW_COMPONENT(privacypolicy) {
    t.field("scrollview", &privacypolicy::scrollview)
        .field("crossbt", &privacypolicy::crossbt)
        .field("privacyButton", &privacypolicy::privacyButton)
        .op("OnPrivacyButtonClicked", &privacypolicy::OnPrivacyButtonClicked)
        .op("OnExitButtonClicked", &privacypolicy::OnExitButtonClicked);
}

void privacypolicy::ShowPolicy(bool shown) {
    SetShown(scrollview, shown);
    SetShown(crossbt, shown);
    // The opening button takes the reverse state, so it is hidden while the page and its close
    // button are up.
    SetShown(privacyButton, !shown);
}

void privacypolicy::OnPrivacyButtonClicked() {
    ShowPolicy(true);
}

void privacypolicy::OnExitButtonClicked() {
    ShowPolicy(false);
}

} // namespace gw
