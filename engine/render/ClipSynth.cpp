#include "engine/render/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/render/AudioMixer.h"

namespace gw {
namespace {

constexpr float kRate = static_cast<float>(AudioMixer::kSampleRate);
constexpr float kTau = 6.28318530718f;

// Repeatable noise, so every run sounds the same.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xffffffu) / 8388607.5f - 1.0f;
    }

  private:
    std::uint32_t state_;
};

std::vector<float> Samples(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}
float Time(size_t i) {
    return static_cast<float>(i) / kRate;
}

// A tone at `start` seconds with a quick attack and an exponential decay, added into `s`.
void Tone(std::vector<float>& s, float start, float length, float hz, float level, float decay,
          const std::function<float(float)>& wave) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    for (size_t k = 0; k < count && from + k < s.size(); ++k) {
        const float t = Time(k);
        const float attack = std::min(t / 0.004f, 1.0f);
        const float release = std::min((length - t) / 0.02f, 1.0f);
        s[from + k] += level * attack * release * std::exp(-t * decay) * wave(kTau * hz * t);
    }
}

// Noise does not repeat on its own: the loop's tail is eased into its head, and the head, now
// inside the tail, is dropped, so the end runs on into the new start.
void JoinEnds(std::vector<float>& s) {
    const size_t fade = static_cast<size_t>(0.05f * kRate);
    for (size_t k = 0; k < fade; ++k) {
        const float w = static_cast<float>(k + 1) / static_cast<float>(fade);
        float& tail = s[s.size() - fade + k];
        tail = tail * (1.0f - w) + s[k] * w;
    }
    s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(fade));
}

float Sine(float phase) {
    return std::sin(phase);
}
// A softened square: bright enough for jingles, without the harshness of a real one.
float Chip(float phase) {
    return std::tanh(3.0f * std::sin(phase)) * 0.7f;
}

std::vector<float> Click() {
    auto s = Samples(0.035f);
    Noise n(7);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        s[i] = (0.5f * n.Next() * std::exp(-t * 400.0f) +
                0.6f * std::sin(kTau * 1800.0f * t) * std::exp(-t * 160.0f));
    }
    return s;
}

std::vector<float> Typing() {
    auto s = Samples(0.025f);
    Noise n(11);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        s[i] = 0.35f * n.Next() * std::exp(-t * 300.0f) +
               0.25f * std::sin(kTau * 900.0f * t) * std::exp(-t * 250.0f);
    }
    return s;
}

std::vector<float> Coin() {
    auto s = Samples(0.45f);
    Tone(s, 0.0f, 0.09f, 987.8f, 0.45f, 8.0f, Chip);   // B5
    Tone(s, 0.07f, 0.38f, 1318.5f, 0.45f, 7.0f, Chip); // E6
    return s;
}

std::vector<float> Success() {
    auto s = Samples(1.3f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f}; // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k)
        Tone(s, 0.12f * k, k == 3 ? 0.9f : 0.2f, notes[k], 0.35f, k == 3 ? 3.0f : 6.0f, Chip);
    Tone(s, 0.36f, 0.9f, 659.25f, 0.18f, 3.0f, Sine);
    Tone(s, 0.36f, 0.9f, 783.99f, 0.18f, 3.0f, Sine);
    return s;
}

std::vector<float> Failure() {
    auto s = Samples(1.5f);
    const float notes[] = {392.0f, 369.99f, 349.23f, 329.63f}; // G4 F#4 F4 E4, falling
    for (int k = 0; k < 4; ++k)
        Tone(s, 0.25f * k, k == 3 ? 0.7f : 0.28f, notes[k], 0.35f, k == 3 ? 2.5f : 4.0f, Chip);
    return s;
}

// A diesel idling: a 30 Hz firing beat over low harmonics and some combustion noise.
std::vector<float> Engine() {
    auto s = Samples(1.0f);
    Noise n(3);
    float low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        const float beat = 0.5f + 0.5f * std::sin(kTau * 30.0f * t);
        low += (n.Next() - low) * 0.05f;
        s[i] = 0.30f * std::sin(kTau * 45.0f * t) + 0.20f * std::sin(kTau * 90.0f * t + 0.5f) +
               0.10f * std::sin(kTau * 135.0f * t + 1.3f) + 0.25f * low * beat * 4.0f;
        s[i] *= 0.6f + 0.4f * beat;
    }
    JoinEnds(s);
    return s;
}

// A joint's pump and rams: a whine at `hz` with its overtones, a slow wobble and some hiss (not
// yet joined into a loop).
std::vector<float> HydraulicWave(float hz) {
    auto s = Samples(1.0f);
    Noise n(5);
    float hiss = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        const float wobble = 1.0f + 0.15f * std::sin(kTau * 4.0f * t);
        hiss += (n.Next() - hiss) * 0.3f;
        s[i] = wobble * (0.22f * std::sin(kTau * hz * t) + 0.12f * std::sin(kTau * 2.0f * hz * t) +
                         0.05f * std::sin(kTau * 3.0f * hz * t)) +
               0.08f * hiss;
    }
    return s;
}

std::vector<float> Hydraulic(float hz) {
    auto s = HydraulicWave(hz);
    JoinEnds(s);
    return s;
}

// A joint knocking on its stop: a falling thud from `hz` with a click on top.
std::vector<float> EndStop(float hz) {
    auto s = Samples(0.3f);
    Noise n(13);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        const float thud = std::sin(kTau * (hz - 60.0f * t) * t) * std::exp(-t * 18.0f);
        s[i] = 0.65f * thud + 0.3f * n.Next() * std::exp(-t * 120.0f);
    }
    return s;
}

// Stones and soil tumbling into the bucket: short gritty bursts, thinning out.
std::vector<float> BucketFill() {
    auto s = Samples(0.9f);
    Noise n(17);
    Noise timing(19);
    float low = 0.0f;
    for (float start = 0.0f; start < 0.8f;) {
        const float level = 0.5f * (1.0f - start);
        const size_t from = static_cast<size_t>(start * kRate);
        for (size_t k = 0; k < static_cast<size_t>(0.04f * kRate) && from + k < s.size(); ++k) {
            low += (n.Next() - low) * 0.25f;
            s[from + k] += level * low * std::exp(-Time(k) * 90.0f) * 2.0f;
        }
        start += 0.015f + 0.04f * (timing.Next() * 0.5f + 0.5f);
    }
    return s;
}

// A load sliding out: low rumble with a rolling swell, two seconds round; `weight` deepens and
// thickens it (a full truck bed against a bucket's worth).
std::vector<float> Dump(float weight) {
    auto s = Samples(2.0f);
    Noise n(23);
    float low = 0.0f, lower = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        low += (n.Next() - low) * (0.12f - 0.05f * weight);
        lower += (low - lower) * (0.12f - 0.05f * weight);
        const float swell = 0.7f + 0.3f * std::sin(kTau * 1.5f * t);
        s[i] = swell * ((1.6f + 1.2f * weight) * lower + 0.15f * weight * std::sin(kTau * 38.0f * t));
    }
    JoinEnds(s);
    return s;
}

// The slewing ring turning the cab: a low geared hum.
std::vector<float> Swing() {
    auto s = HydraulicWave(140.0f);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.8f * s[i] + 0.12f * std::sin(kTau * 47.0f * Time(i));
    JoinEnds(s);
    return s;
}

// Struck steel: inharmonic partials ringing down at their own rates.
std::vector<float> MetalHit() {
    auto s = Samples(0.9f);
    const float partials[][3] = {
        {523.0f, 0.30f, 5.0f}, {1410.0f, 0.22f, 7.0f}, {2380.0f, 0.15f, 10.0f}, {3650.0f, 0.10f, 14.0f}};
    for (const auto& p : partials)
        Tone(s, 0.0f, 0.9f, p[0], p[1], p[2], Sine);
    Noise n(29);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] += 0.35f * n.Next() * std::exp(-Time(i) * 200.0f);
    return s;
}

// A crash: a burst of noise, darkening as it dies away, over a low boom.
std::vector<float> Explosion() {
    auto s = Samples(1.6f);
    Noise n(31);
    float low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        low += (n.Next() - low) * (0.5f * std::exp(-t * 3.0f) + 0.03f);
        s[i] = 0.75f * low * std::exp(-t * 2.2f) +
               0.3f * std::sin(kTau * (55.0f - 20.0f * t) * t) * std::exp(-t * 3.0f);
    }
    return s;
}

// A body hitting the ground: a dull thud and a little grit.
std::vector<float> Fall(float hz) {
    auto s = Samples(0.45f);
    Noise n(37);
    float low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        low += (n.Next() - low) * 0.1f;
        s[i] = 0.6f * std::sin(kTau * hz * t) * std::exp(-t * 14.0f) + 0.5f * low * std::exp(-t * 9.0f);
    }
    return s;
}

// A cry falling away: a buzzing voice whose pitch drops from `from` to `to` Hz.
std::vector<float> Cry(float from, float to, float seconds, float rough) {
    auto s = Samples(seconds);
    Noise n(41);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i) / seconds;
        phase += kTau * (from + (to - from) * t) / kRate;
        const float voice = std::tanh(2.5f * std::sin(phase)) + 0.4f * std::sin(2.0f * phase);
        const float envelope = std::min(t * 12.0f, 1.0f) * (1.0f - t);
        s[i] = 0.35f * envelope * (voice + rough * n.Next());
    }
    return s;
}

// Wind over open ground: noise swelling and easing, breathy, as a loop.
std::vector<float> Wind() {
    auto s = Samples(4.0f);
    Noise n(43);
    float low = 0.0f, lower = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Time(i);
        const float gust = 0.55f + 0.45f * std::sin(kTau * 0.25f * t) * std::sin(kTau * 0.5f * t + 1.0f);
        low += (n.Next() - low) * (0.02f + 0.04f * gust);
        lower += (low - lower) * 0.3f;
        s[i] = 1.8f * gust * lower;
    }
    JoinEnds(s);
    return s;
}

// The start of a round: a brass-like horn call of two notes.
std::vector<float> Horn() {
    auto s = Samples(1.2f);
    auto brass = [](float phase) {
        return std::tanh(1.8f * std::sin(phase)) * 0.8f + 0.2f * std::sin(3.0f * phase);
    };
    Tone(s, 0.0f, 0.35f, 392.0f, 0.4f, 1.5f, brass);    // G4
    Tone(s, 0.32f, 0.85f, 523.25f, 0.45f, 1.8f, brass); // C5
    return s;
}

struct Entry {
    const char* name;
    std::function<std::vector<float>()> make;
    bool loops;
};

// The game's clips by name. Machine loops are pitched apart so two joints moving together are
// heard as two.
const std::vector<Entry>& Clips() {
    static const std::vector<Entry> clips = {
        {"click", Click, false},
        {"typing", Typing, false},
        {"coin", Coin, false},
        {"level_complete", Success, false},
        {"level_fail", Failure, false},
        {"engine", Engine, true},
        {"hydraulic_boom", [] { return Hydraulic(260.0f); }, true},
        {"hydraulic_arm", [] { return Hydraulic(310.0f); }, true},
        {"hydraulic_bucket", [] { return Hydraulic(370.0f); }, true},
        {"dump_bed", [] { return Hydraulic(210.0f); }, true},
        {"cab_swing", Swing, true},
        {"boom_end_stop", [] { return EndStop(60.0f); }, false},
        {"joint_end_stop", [] { return EndStop(85.0f); }, false},
        {"bucket_filled", BucketFill, false},
        {"bucket_dump", [] { return Dump(0.3f); }, true},
        {"bucket_dump_in_truck", [] { return Dump(0.5f); }, true},
        {"truck_dump", [] { return Dump(0.8f); }, true},
        {"truck_dump_heavy", [] { return Dump(1.0f); }, true},
        {"coin_pickup", Coin, false},
        {"metal_hit", MetalHit, false},
        {"crash_explosion", Explosion, false},
        {"arena_start", Horn, false},
        {"arena_wind", Wind, true},
        {"soldier_die", [] { return Cry(260.0f, 140.0f, 0.6f, 0.15f); }, false},
        {"soldier_fall", [] { return Fall(80.0f); }, false},
        {"creature_die", [] { return Cry(150.0f, 55.0f, 1.1f, 0.5f); }, false},
        {"creature_fall", [] { return Fall(50.0f); }, false},
    };
    return clips;
}

} // namespace

std::vector<float> ClipSynth::Make(std::string_view name) {
    for (const Entry& e : Clips())
        if (name == e.name) return e.make();
    return {};
}

const std::vector<std::string>& ClipSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Clips())
            n.emplace_back(e.name);
        return n;
    }();
    return names;
}

bool ClipSynth::Loops(std::string_view name) {
    for (const Entry& e : Clips())
        if (name == e.name) return e.loops;
    return false;
}

} // namespace gw
