/*
 * Turns calls on a source into events for the AudioRecorder; no sound is produced here. A source
 * keeps just a flag and a start time, and whether its clip is still sounding is worked out from
 * them when asked, so nothing has to run per frame. One-shots are reported without touching that
 * state.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

namespace {
// The path is taken even from an object being destroyed: its last stop still names it.
std::string PathOf(const GameObject& object) {
    // Built from the leaf upwards: "Horn" under "Cab" under "Truck" becomes "Cab/Horn", then
    // "Truck/Cab/Horn".
    std::string path = object.name;
    for (const Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

void Report(const AudioSource& source, AudioEvent::Kind kind, const AudioClip& clip, float volume,
            bool loop) {
    AudioRecorder::Record(AudioEvent{kind, PathOf(*source.gameObject()), clip.name(), volume, loop,
                                     source.spatial, Time::unscaledTimeAsDouble});
}
} // namespace

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stop does not test isActiveAndEnabled as Play does, so the stop is still reported from here.
    Stop();
}

void AudioSource::Play() {
    if (clip.empty() || !isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = Time::unscaledTimeAsDouble;
    Report(*this, AudioEvent::Kind::Play, clip, volume, loop);
}

void AudioSource::Stop() {
    // A clip that has run out has nothing left to stop; only a sounding clip reports a stop.
    const bool sounding = isPlaying();
    playing_ = false;
    if (sounding) Report(*this, AudioEvent::Kind::Stop, clip, volume, loop);
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    if (shot.empty() || !isActiveAndEnabled()) return;
    Report(*this, AudioEvent::Kind::OneShot, shot, volume * volumeScale, false);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop || clip.length() <= 0.0f) return true;
    // A 2 second clip started at 10.0 plays up to, but not including, 12.0. `playing_` stays true
    // after that, which is why callers go through isPlaying.
    return Time::unscaledTimeAsDouble - startedAt_ < clip.length();
}

GW_COMPONENT(AudioSource) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatial", &AudioSource::spatial)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

} // namespace gw
