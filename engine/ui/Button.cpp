/*
 * Registers the button's fields and runs onClick for a press that CanPress allows.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(Button) {
    t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

bool Button::Press() {
    if (!CanPress()) return false;
    onClick.Invoke();
    return true;
}

} // namespace gw
