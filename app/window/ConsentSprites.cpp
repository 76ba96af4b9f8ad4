/*
 * Finds the consent controller's picture for an object and passes on a pointer to its bytes, valid
 * only while the controller keeps them; a missing or empty picture gives false.
 */
#include "app/window/ConsentSprites.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsConsentFirstController.h"

namespace gw {

bool ConsentSprites::Find(const World& world, const GameObject& object, const Image& image,
                          UiSprites::Pixels& out) {
    const auto* consent = world.FindObjectOfType<AdsConsentFirstController>(true);
    const ConsentPicture* picture = consent ? consent->PictureOf(&object) : nullptr;
    if (!picture || picture->rgba.empty()) return false;
    out = {image.sprite, picture->width, picture->height, picture->rgba.data()};
    return true;
}

} // namespace gw
