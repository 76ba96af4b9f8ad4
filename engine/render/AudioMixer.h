#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace gw {

// Our own small mixer: mono clips played as voices, each looping or once, with its volume, its
// left and right gains (where it sits around the listener) and its pitch, summed into a stereo
// stream under one master volume. Gain and volume changes glide over one buffer so they never
// click. Not thread-safe: the device calls Mix with its lock held, and so must everyone else.
class AudioMixer {
  public:
    using Samples = std::shared_ptr<const std::vector<float>>;
    static constexpr int kSampleRate = 48000;

    // Returns the voice's id (never 0); an empty clip gives 0 and plays nothing.
    std::uint32_t Play(Samples clip, float volume, bool loop);
    void Stop(std::uint32_t voice);
    void StopAll();
    bool Playing(std::uint32_t voice) const;
    void SetVolume(std::uint32_t voice, float volume);
    void SetGains(std::uint32_t voice, float left, float right);
    void SetPitch(std::uint32_t voice, float pitch);
    void SetMasterVolume(float volume) { master_ = volume; }
    size_t voiceCount() const { return voices_.size(); }

    // Adds `frames` stereo frames (left, right interleaved) of every voice into `out`, which the
    // caller cleared; finished one-shots are dropped. Samples are clamped to -1..1.
    void Mix(float* out, int frames);

  private:
    struct Voice {
        std::uint32_t id;
        Samples clip;
        double position = 0.0;
        float pitch = 1.0f;
        float volume = 1.0f;
        float left = 1.0f, right = 1.0f;
        // What the last buffer ended at, for gliding to the new values.
        float heardLeft = -1.0f, heardRight = -1.0f;
        bool loop = false;
        bool done = false;
    };
    Voice* Find(std::uint32_t id);
    const Voice* Find(std::uint32_t id) const;

    std::vector<Voice> voices_;
    std::uint32_t nextId_ = 1;
    float master_ = 1.0f;
};

} // namespace gw
