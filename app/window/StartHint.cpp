/*
 * Reads a mode's controls for signs of work and, given them, presses the hint's button if it can
 * be pressed.
 */
#include "app/window/StartHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/UiPointer.h"
#include "engine/ui/Button.h"

namespace gw {

bool StartHint::Working(const ControlMode& mode, const InputMapper::Reader& read) {
    // One source at 0.5 or more is enough; 0.4 does not count, nor does -0.8.
    for (const ControlAction& a : mode.actions)
        for (const auto* list : {&a.keyboard, &a.gamepad})
            for (const ControlSource& s : *list)
                if (read(s) >= 0.5f) return true;
    return false;
}

bool StartHint::Update(World& world, bool working) {
    if (!working) return false;
    GameObject* ok = world.Find(kOk);
    Button* button = ok ? ok->GetComponent<Button>() : nullptr;
    if (!button || !button->CanPress()) return false;
    RecordPress(*ok);
    // Lives until the return, so it spans the whole press.
    Input::Quiet quiet;
    return button->Press();
}

} // namespace gw
