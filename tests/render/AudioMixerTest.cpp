/*
 * Mixes constant-valued clips into short buffers and compares single samples with sums worked out
 * by hand. A voice carries its position from one Mix call to the next, so the tests count frames
 * across buffers to find where a clip ends. Voices are addressed by the id that Play returns.
 */
#include "engine/render/AudioMixer.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

AudioMixer::Samples Constant(size_t count, float value) {
    return std::make_shared<const std::vector<float>>(count, value);
}

// The output is interleaved stereo: frame f has its left sample at 2 * f and its right at 2 * f +
// 1.
std::vector<float> Mix(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, OneShotsEndWithTheirClipAndLoopsGoRound) {
    AudioMixer mixer;
    const auto shot = mixer.Play(Constant(100, 0.5f), 1.0f, false);
    const auto loop = mixer.Play(Constant(30, 0.25f), 1.0f, true);
    auto out = Mix(mixer, 80);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[2 * 79 + 1], 0.75f);
    out = Mix(mixer, 80);
    // The first buffer used frames 0 to 79, so index 19 of this one is frame 99.
    EXPECT_FLOAT_EQ(out[2 * 19], 0.75f); // frame 99: the shot's last sample
    EXPECT_FLOAT_EQ(out[2 * 20], 0.25f); // after it only the loop
    EXPECT_FALSE(mixer.Playing(shot));
    EXPECT_TRUE(mixer.Playing(loop));
    mixer.Stop(loop);
    out = Mix(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);

    // StopAll silences loops and one-shots alike, at once.
    const auto a = mixer.Play(Constant(100, 0.5f), 1.0f, true);
    const auto b = mixer.Play(Constant(100, 0.25f), 1.0f, false);
    mixer.StopAll();
    EXPECT_FALSE(mixer.Playing(a));
    EXPECT_FALSE(mixer.Playing(b));
    EXPECT_EQ(mixer.voiceCount(), 0u);
    out = Mix(mixer, 10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(AudioMixerTest, VolumeGainsAndMasterMultiplyAndChangesGlideAcrossABuffer) {
    AudioMixer mixer;
    const auto v = mixer.Play(Constant(1000, 1.0f), 0.5f, true);
    mixer.SetGains(v, 1.0f, 0.5f);
    mixer.SetMasterVolume(0.5f);
    auto out = Mix(mixer, 4);
    // Left is 1.0 * 0.5 volume * 1.0 gain * 0.5 master = 0.25, and the right gain of 0.5 halves
    // that. Settings made before the first buffer hold from its first frame, with no glide.
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], 0.125f);
    mixer.SetGains(v, 0.0f, 0.5f);
    out = Mix(mixer, 4);
    // Left fades 0.25 -> 0 over the four frames instead of jumping.
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.75f);
    // The step is taken before each frame is written: 0.1875, 0.125, 0.0625, 0, so the buffer's
    // last frame already has the new gain.
    EXPECT_FLOAT_EQ(out[2 * 3], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.125f);
}

TEST(AudioMixerTest, PitchPlaysFasterAndLoudMixesAreClamped) {
    AudioMixer mixer;
    const auto v = mixer.Play(Constant(100, 0.9f), 1.0f, false);
    mixer.SetPitch(v, 2.0f);
    mixer.Play(Constant(100, 0.9f), 1.0f, false);
    auto out = Mix(mixer, 60);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "two voices of 0.9 clamp to full scale";
    // At pitch 2 the 100 samples last 50 frames, so by frame 55 only the normal voice is left.
    EXPECT_FLOAT_EQ(out[2 * 55], 0.9f) << "the doubled voice ended after 50 frames";
    // An empty clip gets id 0 instead of a voice.
    EXPECT_EQ(mixer.Play(Constant(0, 0.0f), 1.0f, false), 0u);
}

} // namespace
} // namespace gw::test
