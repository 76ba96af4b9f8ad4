/*
 * Ties the medium banner to this object's enabled state through the manager found in Awake.
 * Showing needs a network connection.
 */
#include "game/ads/ShowMediumRectangle.h"

#include "engine/core/Application.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(ShowMediumRectangle) {
    t.field("mediation", &ShowMediumRectangle::mediation);
}

void ShowMediumRectangle::Awake() {
    mediation = World::Current().FindObjectOfType<MediationHandler>();
}

void ShowMediumRectangle::OnEnable() {
    if (mediation && Application::internetReachability() != NetworkReachability::NotReachable)
        mediation->ShowMediumBanner(AdPosition::BottomLeft);
}

void ShowMediumRectangle::OnDisable() {
    // Hiding skips the network test, so a banner shown earlier still goes away after the
    // connection drops.
    if (mediation) mediation->hideMediumBanner();
}

} // namespace gw
