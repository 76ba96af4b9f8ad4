#pragma once
#include "engine/render/UiSprites.h"

namespace gw {

class World;

// The consent screens' pictures for the interface's images: the game decodes them from the
// streaming folder and keeps them with its consent controller, under the sprite names it gives
// the images.
class ConsentSprites {
  public:
    static bool Find(const World& world, const GameObject& object, const Image& image,
                     UiSprites::Pixels& out);
};

} // namespace gw
