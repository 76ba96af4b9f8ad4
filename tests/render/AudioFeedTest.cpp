/*
 * Plays sources in a small world, runs AudioFeed::Update by hand and judges the result by the
 * mixer's voice count. Requests made on a source show up in the mixer only once Update has run, so
 * each expectation follows an Update. The tests share one fixture, which also catches debug lines
 * for the unknown clip case. The distance and pan rules are checked on the static Gains function
 * alone, without world or mixer.
 */
#include "engine/render/AudioFeed.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace gw::test {
namespace {

class AudioFeedTest : public ::testing::Test {
  protected:
    AudioFeedTest() {
        Time::Reset();
        AudioRecorder::Clear();
        previous_ = Debug::SetSink([this](std::string_view line) { log.emplace_back(line); });
    }
    ~AudioFeedTest() override {
        // The world is emptied while the sink and log are still there to take lines. The sink must
        // be put back before the fixture dies, because its lambda holds this.
        world.DestroyAll();
        AudioRecorder::Clear();
        Debug::SetSink(previous_);
    }
    AudioSource* Source(const std::string& name, const std::string& clip, bool loop, bool spatial,
                        Vector3 at) {
        GameObject* o = world.CreateGameObject(name);
        o->transform()->set_position(at);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = AudioClip(clip);
        s->loop = loop;
        s->spatial = spatial;
        // Off, so that a source sounds only when a test calls Play or PlayOneShot.
        s->playOnAwake = false;
        return s;
    }

    World world;
    AudioMixer mixer;
    AudioFeed feed;
    AudioFeed::Listener listener{{0, 0, 0}, {1, 0, 0}, true};
    std::vector<std::string> log;

  private:
    Debug::Sink previous_;
};

TEST_F(AudioFeedTest, SourcesStartRestartAndStopTheirVoicesAndOneShotsPlayOnTop) {
    AudioSource* boom = Source("Boom", "hydraulic_boom", true, false, {});
    world.ActivatePending();
    boom->Play();
    feed.Update(world, listener, mixer);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    boom->Play(); // starts over: still one voice
    boom->PlayOneShot(AudioClip("boom_end_stop"));
    feed.Update(world, listener, mixer);
    EXPECT_EQ(mixer.voiceCount(), 2u);
    boom->Stop();
    // No buffer is mixed between the updates, so the one-shot cannot run out by itself: the drop
    // from 2 to 1 is the loop ending.
    feed.Update(world, listener, mixer);
    EXPECT_EQ(mixer.voiceCount(), 1u) << "the knock plays on";
}

TEST_F(AudioFeedTest, UnknownClipsAreSilentAndSaidOnce) {
    AudioSource* s = Source("Radio", "no_such_song", false, false, {});
    world.ActivatePending();
    s->Play();
    s->Play();
    feed.Update(world, listener, mixer);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    // The whole log is compared, so a second line from the repeated Play would fail too.
    EXPECT_EQ(log, std::vector<std::string>{"Audio: no generated clip named \"no_such_song\""});
}

TEST_F(AudioFeedTest, SpatialSoundsFadeWithDistanceAndPanToTheirSide) {
    float l = 0, r = 0;
    AudioFeed::Gains(listener, {0, 0, 3}, l, r); // close, straight ahead
    EXPECT_FLOAT_EQ(l, 1.0f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    AudioFeed::Gains(listener, {0, 0, AudioFeed::kNearDistance + AudioFeed::kRolloff}, l, r);
    EXPECT_NEAR(l, 0.5f, 1e-5f);
    float farL = 0, farR = 0;
    AudioFeed::Gains(listener, {200, 0, 0}, farL, farR); // far off to the right
    EXPECT_LT(farL, farR);
    EXPECT_GT(farL, 0.0f) << "never fully in one ear";
    EXPECT_LT(farR, 0.15f);
    AudioFeed::Listener nobody;
    // A default Listener gives full gain at any distance. The 1.0 must be freshly written, as l
    // still holds about 0.5 from the rolloff check.
    AudioFeed::Gains(nobody, {200, 0, 0}, l, r);
    EXPECT_FLOAT_EQ(l, 1.0f);
    EXPECT_FLOAT_EQ(r, 1.0f);
}

} // namespace
} // namespace gw::test
