/*
 * Lowers the global time scale and keeps the deadline in unscaled time, so the slowdown cannot
 * stretch its own length. When the deadline passes only the running flag clears, which FPSPlayer
 * checks before it restores time.
 */
#include "kits/shooter/BulletTime.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(BulletTime) {
    t.field("slowTimeScale", &BulletTime::slowTimeScale).op("StartBulletTime", &BulletTime::StartBulletTime);
}

void BulletTime::StartBulletTime(float seconds) {
    running_ = true;
    // A new call replaces the deadline, even when the old one was later.
    until_ = Time::unscaledTimeAsDouble + seconds;
    Time::timeScale = slowTimeScale;
}

void BulletTime::Update() {
    if (running_ && Time::unscaledTimeAsDouble + kTimeEpsilon >= until_) running_ = false;
}

} // namespace gw
