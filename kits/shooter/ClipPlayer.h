#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace gw {

class GameObject;

// A sound left behind at a place: PlayClipAt makes a short-lived object there whose source plays
// the clip once, with the pitch and the distances over which it fades carried beside the source,
// and removes the object when the clip is over.
class ClipPlayer : public Component {
  public:
    float pitch = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Seconds a clip of unknown length is given before its object goes.
    static constexpr float kUnknownLength = 3.0f;

    // `blend` 0 is heard evenly everywhere, above 0 from the place.
    static GameObject* PlayClipAt(const AudioClip& clip, Vector3 position, float volume, float blend,
                                  float pitch, float minDistance, float maxDistance);
};

} // namespace gw
