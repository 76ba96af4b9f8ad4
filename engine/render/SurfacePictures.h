#pragma once
#include <memory>
#include <string_view>

#include "engine/scene/Texture2D.h"

namespace gw {

// Pictures our own code paints for the models' surfaces, by the name a model's material gives
// ("track_pads": the crawler tracks' pads, four to a repeat along v). They are kept apart from
// the scene's shared textures, which a scene change forgets.
struct SurfacePictures {
    // The picture of that name, painted the first time it is asked for; null for a name no
    // painter has.
    static std::shared_ptr<Texture2D> Get(std::string_view name);
};

} // namespace gw
