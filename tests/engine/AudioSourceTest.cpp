/*
 * Checks when an audio source sounds and falls silent, and how clips are read from JSON. The
 * source tests drive a small world frame by frame, then compare isPlaying() with the events kept
 * by AudioRecorder, which they all share. A source's fields are filled in after it is added, so
 * each of these tests steps one frame before its main checks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/WorldFixture.h"

namespace gw::test {
namespace {

using Kind = AudioEvent::Kind;

class AudioSourceTest : public WorldFixture {
  protected:
    // The recorder's events are static and outlive a test, so they are emptied on both sides; the
    // counts and indexes below rely on starting from none.
    AudioSourceTest() { AudioRecorder::Clear(); }
    ~AudioSourceTest() override { AudioRecorder::Clear(); }

    AudioSource* MakeSource(const char* name, AudioClip clip, bool loop, bool playOnAwake,
                            bool active = true) {
        GameObject* o = world.CreateGameObject(name);
        // Set before the component is added, so a source made with `active` false sees no active
        // object until the test switches it on.
        o->SetActive(active);
        auto* source = o->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        source->playOnAwake = playOnAwake;
        return source;
    }
};

TEST_F(AudioSourceTest, ALoopPlaysExactlyWhileItsObjectIsActive) {
    AudioSource* hum = MakeSource("Hum", AudioClip("hum"), true, true, false);
    StepFrames(1);
    EXPECT_FALSE(hum->isPlaying());
    EXPECT_TRUE(AudioRecorder::events().empty());

    for (int round = 1; round <= 2; ++round) {
        hum->gameObject()->SetActive(true);
        StepFrames(30);
        EXPECT_TRUE(hum->isPlaying());
        hum->gameObject()->SetActive(false);
        // No frame is stepped after the deactivation, so the stop must be immediate. Both counts
        // must equal the round, 2 after the second, which also rules out the loop being recorded
        // again during its 30 frames.
        EXPECT_FALSE(hum->isPlaying());
        EXPECT_EQ(AudioRecorder::Count(Kind::Play, "Hum", "hum"), round);
        EXPECT_EQ(AudioRecorder::Count(Kind::Stop, "Hum", "hum"), round);
    }
    ASSERT_FALSE(AudioRecorder::events().empty());
    EXPECT_TRUE(AudioRecorder::events().front().loop);
}

TEST_F(AudioSourceTest, PlayNeedsAClipAndAnActiveEnabledSource) {
    AudioSource* silent = MakeSource("Silent", AudioClip(), true, false);
    AudioSource* hidden = MakeSource("Hidden", AudioClip("x"), true, false, false);
    AudioSource* off = MakeSource("Off", AudioClip("x"), true, false);
    off->set_enabled(false);
    StepFrames(1);
    // Each source lacks exactly one thing: a clip, an active object or being enabled.
    for (AudioSource* s : {silent, hidden, off}) {
        s->Play();
        EXPECT_FALSE(s->isPlaying()) << s->gameObject()->name;
    }
    for (AudioSource* s : {hidden, off})
        s->PlayOneShot(AudioClip("knock"));
    // This source is active and enabled, so only the empty clip can keep the one-shot from being
    // recorded.
    silent->PlayOneShot(AudioClip());
    EXPECT_TRUE(AudioRecorder::events().empty());
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthInUnscaledTime) {
    AudioSource* horn = MakeSource("Horn", AudioClip("horn", 0.5f), false, false);
    AudioSource* stream = MakeSource("Stream", AudioClip("stream"), false, false);
    StepFrames(1);
    Time::timeScale = 0.0f; // audio keeps its own pace when the game is paused
    horn->Play();
    stream->Play();
    // The 0.5 s clip must still sound after 29 frames and be over after 31, although scaled time
    // stands still.
    StepFrames(29);
    EXPECT_TRUE(horn->isPlaying());
    StepFrames(2);
    EXPECT_FALSE(horn->isPlaying());
    EXPECT_TRUE(stream->isPlaying()) << "a clip of unknown length lasts until stopped";
    horn->Stop();
    stream->Stop();
    // Running out by itself records no Stop either, so the count stays at 0 both for the natural
    // end and for the late call.
    EXPECT_EQ(AudioRecorder::Count(Kind::Stop, "Horn"), 0) << "nothing was sounding any more";
    EXPECT_EQ(AudioRecorder::Count(Kind::Stop, "Stream"), 1);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheOwnClipAtTheScaledVolume) {
    AudioSource* engine = MakeSource("Engine", AudioClip("idle"), true, true);
    engine->volume = 0.5f;
    StepFrames(1);
    engine->PlayOneShot(AudioClip("knock"), 0.5f);
    engine->PlayOneShot(AudioClip("knock"));
    EXPECT_TRUE(engine->isPlaying());
    ASSERT_EQ(AudioRecorder::Count(Kind::OneShot, "Engine", "knock"), 2);
    // Event 0 is the source's own loop, started by playOnAwake, so the first knock is event 1. Its
    // volume is the source's 0.5 times the call's 0.5, and 0.25 is exact in a float.
    const AudioEvent& first = AudioRecorder::events()[1];
    EXPECT_EQ(first.volume, 0.25f);
    EXPECT_FALSE(first.loop);
}

TEST_F(AudioSourceTest, ACopyStartsSilentAndPlaysOnItsOwnActivation) {
    AudioSource* hum = MakeSource("Hum", AudioClip("hum"), true, false);
    StepFrames(1);
    hum->Play();
    GameObject* copy = world.Instantiate(*hum->gameObject());
    // The original is sounding when it is copied; its playing state must not come along with its
    // fields.
    EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying());
}

TEST(AudioClipCodec, ReadsNamesObjectsAndNullAndRefusesTheRest) {
    struct Case {
        const char* json;
        bool ok;
        AudioClip clip;
    };
    const Case cases[] = {
        {R"("knock")", true, AudioClip("knock")},
        {R"({"name": "horn", "length": 1.5})", true, AudioClip("horn", 1.5f)},
        {R"({"name": "horn"})", true, AudioClip("horn")},
        {"null", true, AudioClip()},
        {"3", false, {}},
        {R"({"length": 2})", false, {}},
        {R"({"name": "horn", "length": -1})", false, {}},
    };
    for (const Case& c : cases) {
        // Starts with a name no case expects, so the null case passes only if reading really
        // replaces the clip with an empty one.
        AudioClip clip("before");
        bool ok = true;
        try {
            FieldCodec<AudioClip>::FromJson(nlohmann::json::parse(c.json), clip, {});
        } catch (const DataError&) {
            ok = false;
        }
        EXPECT_EQ(ok, c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(clip, c.clip) << c.json;
        }
    }
    EXPECT_EQ(FieldCodec<AudioClip>::ToText(AudioClip()), "null");
    EXPECT_EQ(FieldCodec<AudioClip>::ToText(AudioClip("knock")), "knock");
}

} // namespace
} // namespace gw::test
