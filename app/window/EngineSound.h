#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/AudioFeed.h"

namespace gw {

class AudioMixer;
class GameObject;

// The hum of the machine being driven: one looping engine voice that follows the vehicle kit's
// active player vehicle, its pitch rising with speed and its loudness the kit's engine volume.
class EngineSound {
  public:
    void Update(const AudioFeed::Listener& listener, AudioFeed& clips, AudioMixer& mixer);

  private:
    std::uint32_t voice_ = 0;
    Ref<GameObject> machine_;
};

} // namespace gw
