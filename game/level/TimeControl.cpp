/*
 * Sets the global time scale to SlowdownFactore on the registered DoSlowmotion op; at 0.05 one
 * game second lasts twenty real ones.
 */
#include "game/level/TimeControl.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(TimeControl) {
    t.field("SlowdownFactore", &TimeControl::SlowdownFactore)
        .field("SlowdownLenght", &TimeControl::SlowdownLenght)
        .op("DoSlowmotion", &TimeControl::DoSlowmotion);
}

void TimeControl::DoSlowmotion() {
    Time::timeScale = SlowdownFactore;
}

} // namespace gw
