/*
 * Sets up a combat mission once, at start: it picks the level object by the globally selected
 * index, publishes itself through `Inatance` and takes the enemy total from `StatmentView`. After
 * that it only plays its clip on request.
 */
#include "game/sidemodes/LevlMangerS_Vorel.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/StatmentView.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/Shown.h"
#include "game/shell/Sounds.h"

namespace gw {

GW_COMPONENT(LevlMangerS_Vorel) {
    t.field("ActiveLevels", &LevlMangerS_Vorel::ActiveLevels)
        .field("textScore", &LevlMangerS_Vorel::textScore)
        .field("texttarget", &LevlMangerS_Vorel::texttarget)
        .field("clip", &LevlMangerS_Vorel::clip)
        .field("playerPosition", &LevlMangerS_Vorel::playerPosition)
        .field("remainder", &LevlMangerS_Vorel::remainder)
        .field("totalenemies", &LevlMangerS_Vorel::totalenemies)
        .op("playSound", &LevlMangerS_Vorel::playSound);
}

void LevlMangerS_Vorel::Start() {
    // The time scale outlives a scene, so a mission entered from a paused state would otherwise
    // begin frozen.
    Time::timeScale = 1.0f;
    totalcheck = true;
    remainder = GlobalScripts::CurrLevelIndex;
    // The level table must cover the mission; a mission it lacks shows no level.
    if (remainder >= 0 && remainder < static_cast<int>(ActiveLevels.size()))
        SetShown(ActiveLevels[static_cast<size_t>(remainder)], true);
    Inatance = this;
    change = false;
    Debug::Log("Level is " + std::to_string(remainder));
    const StatmentView* view = StatmentView::instance.get();
    // Without a `StatmentView` the count falls back to zero and the target reads "0 / 0".
    const int enemies = view ? view->Enemies : 0;
    if (totalcheck) {
        totalenemies = enemies;
        totalcheck = false;
    }
    // The total was just taken from this same count, so 12 enemies give the opening text "0 / 12".
    if (Text* target = texttarget.get())
        target->text = std::to_string(totalenemies - enemies) + " / " + std::to_string(totalenemies);
}

void LevlMangerS_Vorel::playSound() {
    PlayOneShotOn(gameObject(), clip);
}

} // namespace gw
