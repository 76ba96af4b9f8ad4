#pragma once
#include <SDL.h>

#include <functional>
#include <string>

#include "engine/render/AudioMixer.h"

namespace gw {

// The sound card, fed by our mixer from SDL's audio thread. Without a device (no sound card, a
// test machine) the game runs on silently.
class AudioDevice {
  public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open(std::string& error);
    bool open() const { return device_ != 0; }
    // Runs `change` on the mixer with the audio thread kept out.
    void With(const std::function<void(AudioMixer&)>& change);

  private:
    static void Callback(void* self, Uint8* stream, int bytes);

    AudioMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace gw
