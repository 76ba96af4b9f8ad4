#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace gw {

// Plays one clip of its own (Play/Stop, optionally looping) and any number of one-shots on top.
// It only sounds while enabled on an active object: becoming active starts the clip when
// `playOnAwake` is set, becoming inactive stops it. Every start, stop and one-shot goes to the
// process-wide AudioRecorder, which is all a headless run has and what the window's mixer reads.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    // A copy starts silent: it has not been heard yet, whatever the original is doing.
    AudioSource(const AudioSource& other)
        : Component(other), clip(other.clip), volume(other.volume), loop(other.loop),
          playOnAwake(other.playOnAwake), spatial(other.spatial) {}

    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    // Heard from the source's position in the world rather than evenly everywhere.
    bool spatial = false;

    void OnEnable() override;
    void OnDisable() override;

    // Starts `clip` from its beginning (again, when it already plays). Does nothing without a
    // clip or while the source is not active and enabled.
    void Play();
    void Stop();
    // Plays `shot` once at `volume` x `volumeScale`, leaving the source's own clip alone.
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1.0f);
    // True while the own clip plays: until Stop or deactivation for a loop or a clip of unknown
    // length, until its length has run out (in unscaled time, as audio is) otherwise.
    bool isPlaying() const;

  private:
    bool playing_ = false;
    double startedAt_ = 0.0;
};

} // namespace gw
