/*
 * Builds a temporary object holding the clip's AudioSource and a ClipPlayer with the pitch and
 * distances, then schedules its removal. Callers need not clean up, and should not count on the
 * returned object after the clip ends.
 */
#include "kits/shooter/ClipPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace gw {

GW_COMPONENT(ClipPlayer) {
    t.field("pitch", &ClipPlayer::pitch)
        .field("minDistance", &ClipPlayer::minDistance)
        .field("maxDistance", &ClipPlayer::maxDistance);
}

GameObject* ClipPlayer::PlayClipAt(const AudioClip& clip, Vector3 position, float volume, float blend,
                                   float pitch, float minDistance, float maxDistance) {
    World& world = World::Current();
    GameObject* o = world.CreateGameObject("One shot audio");
    o->transform()->set_position(position);
    auto* player = o->AddComponent<ClipPlayer>();
    player->pitch = pitch;
    player->minDistance = minDistance;
    player->maxDistance = maxDistance;
    auto* source = o->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    // The blend acts as a switch: 0.3 and 1 give the same spatial sound.
    source->spatial = blend > 0.0f;
    source->playOnAwake = true;
    // Pitch changes the playing time: a 2 second clip lasts 1 second at pitch 2 and 4 at pitch
    // 0.5. The floor of 0.01 keeps a zero or negative pitch from giving an endless or negative
    // delay.
    const float length = clip.length() > 0.0f ? clip.length() / std::max(pitch, 0.01f) : kUnknownLength;
    world.Destroy(o, length);
    return o;
}

} // namespace gw
