/*
 * Registers the image's sprite, color and fillAmount under their field names.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(Image) {
    t.field("sprite", &Image::sprite).field("color", &Image::color).field("fillAmount", &Image::fillAmount);
}

} // namespace gw
