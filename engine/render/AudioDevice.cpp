/*
 * Opens an SDL output whose audio thread pulls sound from the mixer through Callback, while With
 * lets other code change that same mixer under the device lock.
 */
#include "engine/render/AudioDevice.h"

#include <cstring>

namespace gw {

AudioDevice::~AudioDevice() {
    // Closing comes first because the callback uses mixer_, which is destroyed only after this
    // body.
    if (device_) SDL_CloseAudioDevice(device_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no format changes allowed (the last 0), SDL converts for the hardware, so Callback can
    // count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
    auto* device = static_cast<AudioDevice*>(self);
    // A frame is two 4-byte floats, so 8192 bytes make 1024 frames.
    device->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioDevice::With(const std::function<void(AudioMixer&)>& change) {
    if (device_) SDL_LockAudioDevice(device_);
    change(mixer_);
    if (device_) SDL_UnlockAudioDevice(device_);
}

} // namespace gw
