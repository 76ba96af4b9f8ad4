/*
 * Looks up the mission's text by the global level index, hands it to the TypeOut coroutine and
 * schedules the registered startbutton op by name, which makes the play button interactable.
 */
#include "game/level/Statements.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/Typewriter.h"

namespace gw {

GW_COMPONENT(Statements) {
    t.field("level", &Statements::level)
        .field("missionbottom", &Statements::missionbottom)
        .field("bottomstatements", &Statements::bottomstatements)
        .field("typingsound", &Statements::typingsound)
        .field("play", &Statements::play)
        .op("startbutton", &Statements::startbutton);
}

void Statements::Start() {
    n = GlobalScripts::CurrLevelIndex;
    Debug::Log("statment value is=" + std::to_string(n));
    Time::timeScale = 1.0f;
    // An index outside the list, such as 3 with three briefings, skips the typing; the button's
    // unlocking is still scheduled below.
    if (n >= 0 && n < static_cast<int>(bottomstatements.size()))
        StartCoroutine(
            TypeOut(missionbottom, bottomstatements[static_cast<size_t>(n)], gameObject(), typingsound));
    Invoke("startbutton", kStartButtonDelay);
}

void Statements::startbutton() {
    if (GameObject* o = play.get())
        if (Button* button = o->GetComponent<Button>()) button->interactable = true;
}

} // namespace gw
