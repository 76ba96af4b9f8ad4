#include "game/sidemodes/weapontoggler.h"

#include "engine/core/TypeRegistry.h"
#include "game/sidemodes/IconCycle.h"

namespace gw {

GW_COMPONENT(weapontoggler) {
    t.field("icons", &weapontoggler::icons)
        .field("i", &weapontoggler::i)
        .op("arrowforward", &weapontoggler::arrowforward)
        .op("arrowbackward", &weapontoggler::arrowbackward);
}

// The chooser opens on the first icon, whatever the scene left showing.
void weapontoggler::Start() {
    IconCycle::ShowOnly(icons, 0, kIcons);
}

void weapontoggler::arrowforward() {
    IconCycle::Step(icons, i, +1, kIcons);
}

void weapontoggler::arrowbackward() {
    IconCycle::Step(icons, i, -1, kIcons);
}

} // namespace gw
