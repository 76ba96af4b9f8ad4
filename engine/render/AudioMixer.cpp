/*
 * Sums the active voices into a stereo buffer. Play adds a voice and returns the id by which Stop,
 * Playing and the setters find it again; Mix advances each voice, adds its samples and removes
 * those that ended. An id whose voice is gone is not found, so a late call on it does nothing.
 * Volume and gain changes are picked up by the next Mix.
 */
#include "engine/render/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace gw {

std::uint32_t AudioMixer::Play(Samples clip, float volume, bool loop) {
    if (!clip || clip->empty()) return 0;
    Voice v;
    v.id = nextId_++;
    // The counter wraps to 0 after 4294967295, and 0 is the answer for nothing played, so it is
    // skipped.
    if (nextId_ == 0) nextId_ = 1;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::Find(std::uint32_t id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(std::uint32_t id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::Stop(std::uint32_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    voices_.clear();
}

bool AudioMixer::Playing(std::uint32_t voice) const {
    return Find(voice) != nullptr;
}

void AudioMixer::SetVolume(std::uint32_t voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void AudioMixer::SetGains(std::uint32_t voice, float left, float right) {
    if (Voice* v = Find(voice)) {
        v->left = left;
        v->right = right;
    }
}

void AudioMixer::SetPitch(std::uint32_t voice, float pitch) {
    // The positive lower bound keeps the position moving forward, so a one-shot reaches its end.
    if (Voice* v = Find(voice)) v->pitch = std::clamp(pitch, 0.05f, 8.0f);
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.clip;
        const double length = static_cast<double>(s.size());
        const float targetL = v.volume * v.left * master_, targetR = v.volume * v.right * master_;
        // A new voice starts at its gains; a running one glides to them across this buffer.
        const float startL = v.heardLeft < 0.0f ? targetL : v.heardLeft;
        const float startR = v.heardRight < 0.0f ? targetR : v.heardRight;
        for (int f = 0; f < frames && !v.done; ++f) {
            // Reaches exactly 1 on the last frame: over 4 frames, a glide from 0.2 to 1.0 goes
            // 0.4, 0.6, 0.8, 1.0.
            const float t = static_cast<float>(f + 1) / static_cast<float>(frames);
            const size_t i = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // The last sample blends into the first when looping, and is held otherwise, so the
            // read stays inside the clip.
            const size_t next = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
            const float sample = s[i] + (s[next] - s[i]) * frac;
            out[2 * f] += sample * (startL + (targetL - startL) * t);
            out[2 * f + 1] += sample * (startR + (targetR - startR) * t);
            v.position += v.pitch;
            // A loop keeps its overshoot: in a 100-sample clip, 100.5 becomes 0.5, so the pitch
            // stays even across the seam.
            if (v.position >= length) {
                if (v.loop)
                    v.position = std::fmod(v.position, length);
                else
                    v.done = true;
            }
        }
        v.heardLeft = targetL;
        v.heardRight = targetR;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
    // Clamping waits for the full sum, because voices may cancel each other out.
    for (int k = 0; k < frames * 2; ++k)
        out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

} // namespace gw
