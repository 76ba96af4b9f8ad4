/*
 * Registers the UI text component's fields with the type registry by name.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(Text) {
    t.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
}

} // namespace gw
