#include "game/sidemodes/weapontoggler1.h"

#include "engine/core/TypeRegistry.h"
#include "game/sidemodes/IconCycle.h"

namespace gw {

GW_COMPONENT(weapontoggler1) {
    t.field("icons", &weapontoggler1::icons)
        .field("i", &weapontoggler1::i)
        .op("arrowforward", &weapontoggler1::arrowforward)
        .op("arrowbackward", &weapontoggler1::arrowbackward);
}

// The chooser opens on the first icon, whatever the scene left showing.
void weapontoggler1::Start() {
    IconCycle::ShowOnly(icons, 0, kIcons);
}

void weapontoggler1::arrowforward() {
    IconCycle::Step(icons, i, +1, kIcons);
}

void weapontoggler1::arrowbackward() {
    IconCycle::Step(icons, i, -1, kIcons);
}

} // namespace gw
