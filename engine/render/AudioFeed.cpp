/*
 * Turns recorded audio events into mixer voices and keeps the spatial ones placed as their objects
 * move. Prepare generates the clips that pending events name; Update then consumes those events
 * from next_ onwards, forgets voices the mixer has finished and sets the gains again. Both get
 * samples through the cache in Clip, so after Prepare a known clip costs Update only a lookup.
 * Update changes the mixer, so it must run with the audio thread kept out.
 */
#include "engine/render/AudioFeed.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ClipSynth.h"

namespace gw {

AudioMixer::Samples AudioFeed::Clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    auto samples = ClipSynth::Make(name);
    if (samples.empty()) {
        if (unknown_.insert(name).second) Debug::Log("Audio: no generated clip named \"" + name + "\"");
        return nullptr;
    }
    return clips_.emplace(name, std::make_shared<const std::vector<float>>(std::move(samples))).first->second;
}

void AudioFeed::Gains(const Listener& listener, Vector3 position, float& left, float& right) {
    if (!listener.placed) {
        left = right = 1.0f;
        return;
    }
    const Vector3 to = position - listener.position;
    const float distance = to.magnitude();
    // At distance 24 the excess over kNearDistance is 18, which gives 1 / (1 + 18/18) = 0.5.
    const float loudness = 1.0f / (1.0f + std::max(distance - kNearDistance, 0.0f) / kRolloff);
    // Equal-power panning, never fully to one side: both ears hear a nearby machine.
    const float side =
        distance > 1e-3f ? std::clamp(Vector3::Dot(to / distance, listener.right), -1.0f, 1.0f) : 0.0f;
    // The factor 0.7 keeps the angle short of 0 and 90 degrees, where one ear would fall silent.
    // Straight ahead gives 45 degrees and a gain of 1 in both ears; fully right gives about 0.33
    // left and 1.38 right.
    const float angle = (side * 0.7f + 1.0f) * 0.25f * 3.14159265f;
    left = loudness * std::cos(angle) * 1.41421356f;
    right = loudness * std::sin(angle) * 1.41421356f;
}

void AudioFeed::Place(const Sounding& s, const Listener& listener, AudioMixer& mixer) const {
    if (!s.spatial) return;
    const GameObject* o = s.object.get();
    // With its object gone, the voice plays on at the gains it last had.
    if (!o) return;
    float left = 1.0f, right = 1.0f;
    Gains(listener, o->transform()->position(), left, right);
    mixer.SetGains(s.voice, left, right);
}

void AudioFeed::Prepare() {
    const auto& events = AudioRecorder::events();
    // Leaves next_ where it is, because Update still has to play these events.
    for (size_t i = next_ > events.size() ? 0 : next_; i < events.size(); ++i)
        if (events[i].kind != AudioEvent::Kind::Stop) Clip(events[i].clip);
}

void AudioFeed::Update(const World& world, const Listener& listener, AudioMixer& mixer) {
    const auto& events = AudioRecorder::events();
    // The recorder may have been cleared (a new run in the same process): start over with it.
    if (next_ > events.size()) next_ = 0;
    for (; next_ < events.size(); ++next_) {
        const AudioEvent& e = events[next_];
        switch (e.kind) {
        case AudioEvent::Kind::Stop: {
            auto it = own_.find(e.object);
            if (it != own_.end()) {
                mixer.Stop(it->second.voice);
                own_.erase(it);
            }
            break;
        }
        case AudioEvent::Kind::Play:
        case AudioEvent::Kind::OneShot: {
            AudioMixer::Samples clip = Clip(e.clip);
            if (!clip) break;
            Sounding s{mixer.Play(clip, e.volume * effectsVolume, e.loop), world.Find(e.object), e.spatial};
            // Placed before the next Mix, since a new voice starts right at its gains instead of
            // gliding to them.
            Place(s, listener, mixer);
            if (e.kind == AudioEvent::Kind::OneShot) {
                // One-shots stay out of own_, so a Stop or a new Play for the same object leaves
                // them sounding.
                oneShots_.push_back(s);
                break;
            }
            // Play starts the source's clip over: whatever it played before stops.
            if (auto it = own_.find(e.object); it != own_.end()) mixer.Stop(it->second.voice);
            own_[e.object] = s;
            break;
        }
        }
    }
    std::erase_if(oneShots_, [&](const Sounding& s) { return !mixer.Playing(s.voice); });
    for (auto it = own_.begin(); it != own_.end();)
        it = mixer.Playing(it->second.voice) ? std::next(it) : own_.erase(it);
    for (const auto& [path, s] : own_)
        Place(s, listener, mixer);
    for (const Sounding& s : oneShots_)
        Place(s, listener, mixer);
}

} // namespace gw
