/*
 * Drives the wheel loader through real frames of the gameplay scene and checks what its bucket
 * does to the ground, the snow piles and the arm's sound. The parameterised cases run once for
 * mission 7 and once for mission 32. SetUp picks the mission, loads the scene and finds the
 * bucket; a test then moves the arm or markers, steps frames and reads the result. Bucket and
 * sound flags are statics of GlobalScripts, shared between tests, so they have to be put back
 * afterwards. A last, separate test walks the scene's objects and checks the wiring of every
 * AudioController.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/earthmoving/Digger.h"
#include "game/earthmoving/UpDownGroundT.h"
#include "game/rigs/AudioController.h"
#include "game/shell/GlobalScripts.h"
#include "tests/engine/MathAssertions.h"
#include "tests/game/earthmoving/BucketFlagsFixture.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

// The two snow missions in the real gameplay scene, with physics: the loader's bucket goes into
// the ground and through the snow markers as it would under the player's hands.
class LoaderSnowMissionsTest : public GameplayFixture, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        ResetBucketFlags();
        // The mission has to be set before the load, because the scene places the snow field for
        // the mission it finds here.
        GlobalScripts::CurrLevelIndex = GetParam();
        LoadScene("PlayroundView_2022");
        StepFrames(10);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use bucket and
        // digger without checking them again.
        bucket = Find("Wheel Loader/LiftArm/LoaderBucket");
        ASSERT_NE(bucket, nullptr);
        digger = bucket->GetComponent<Digger>();
        ASSERT_NE(digger, nullptr);
    }
    void TearDown() override {
        // The flags are reset after the base teardown, so that nothing written while the scene
        // goes down reaches the next test.
        GameplayFixture::TearDown();
        ResetBucketFlags();
    }

    // The lift arm at its lowest stop, where the bucket's lip cuts into the ground.
    void LowerBucket() {
        Find("Wheel Loader/LiftArm")->transform()->set_localRotation(Quaternion::Euler(5, 0, 0));
    }

    // A marker of the snow lane brought onto the bucket, as driving into it would.
    GameObject* Touch(const std::string& marker, int row) {
        // Only markers that are still active are counted, so repeated calls with row 0 take the
        // next marker each time. The result is null when none is left for that row.
        GameObject* lane = Find("SnowField/SnowMarkers");
        int seen = 0;
        for (Transform* child : lane->transform()->children()) {
            GameObject* m = child->gameObject();
            if (m->name != marker || !m->activeSelf()) continue;
            // Center markers come two to a row, the others one. For Center and row 1 the first two
            // active markers give 0 / 2 and 1 / 2, both 0, and are passed over; the third gives 2
            // / 2 = 1 and is taken.
            if (seen++ / (marker == std::string("Center") ? 2 : 1) < row) continue;
            m->transform()->set_position(bucket->transform()->position());
            // The move alone triggers nothing; the frames let physics notice the overlap and the
            // bucket react to it.
            StepFrames(2);
            return m;
        }
        return nullptr;
    }

    // Band numbers are padded to two digits to match the scene's names: 3 looks up SnowPosition03
    // and 12 looks up SnowPosition12.
    Transform* Pose(int band) const {
        return Find("SnowField/SnowPositions/SnowPosition" + std::string(band < 10 ? "0" : "") +
                    std::to_string(band))
            ->transform();
    }
    bool PileAt(int pile, int band) const {
        const Transform* p = Find("SnowField/SnowPiles/SnowPile" + std::to_string(pile))->transform();
        // A pile counts as placed only if it is also switched on, so a hidden pile left at the
        // right spot does not pass.
        return VectorNear(p->position(), Pose(band)->position(), 1e-3f) && p->gameObject()->activeSelf();
    }

    GameObject* bucket = nullptr;
    Digger* digger = nullptr;
};

TEST_P(LoaderSnowMissionsTest, TheSnowFieldLiesAheadOfTheLoaderWithItsFirstPileShown) {
    char mission[32];
    // Mission 7 becomes StartPoints/Mission07/loader. The path takes 28 characters and its
    // terminator, which fits the 32-byte buffer.
    std::snprintf(mission, sizeof mission, "StartPoints/Mission%02d/loader", GetParam());
    GameObject* start = Find(mission);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(
        VectorNear(Find("SnowField")->transform()->position(), start->transform()->position(), 1e-3f));
    EXPECT_TRUE(PileAt(0, 0));
    for (int pile = 1; pile < 5; ++pile)
        EXPECT_FALSE(Find("SnowField/SnowPiles/SnowPile" + std::to_string(pile))->activeSelf()) << pile;
    EXPECT_FALSE(Find("SnowField/SnowPiles/SnowBankLeft")->activeSelf());
}

TEST_P(LoaderSnowMissionsTest, TheGroundUnderTheLoaderDigPointSinksEveryFrameTheBucketIsIn) {
    auto* keeper = Find("Control_ManagerView")->GetComponent<UpDownGroundT>();
    ASSERT_NE(keeper, nullptr);
    Terrain* ground = keeper->myTerrain.get();
    ASSERT_NE(ground, nullptr);
    TerrainData& data = *ground->terrainData;
    const Vector3 digPoint = Find("Wheel Loader/DigPoint")->transform()->position() - ground->GetPosition();
    const int res = data.heightmapResolution();
    // The dig point, relative to the terrain's corner, is scaled to a height cell and truncated.
    // With 33 samples over 32 m, for instance, 10.6 m gives 10.6 / 32 * 33 = 10.93, so cell 10.
    const int cx = static_cast<int>(digPoint.x / data.size().x * static_cast<float>(res));
    const int cz = static_cast<int>(digPoint.z / data.size().z * static_cast<float>(res));
    // Reads the live height on every call. GetHeights takes x before z, while the array it returns
    // is indexed z before x.
    auto centre = [&] { return data.GetHeights(cx, cz, 1, 1)(0, 0); };
    Transform* liftArm = Find("Wheel Loader/LiftArm")->transform();
    // Kept so that the arm can later go back to exactly the pose in which the bucket was clear of
    // the ground.
    const Quaternion carried = liftArm->localRotation();
    const float before = centre();
    StepFrames(5);
    EXPECT_EQ(centre(), before) << "no digging with the bucket up";

    LowerBucket();
    StepFrames(2);
    ASSERT_TRUE(GlobalScripts::LoaderbucketinGround);
    EXPECT_TRUE(Logged("Wheel loader Bucket is In Terrain"));
    // Measured only once the bucket is known to be in, so the frames spent on entering do not blur
    // the rate checked below.
    const float entered = centre();
    StepFrames(20);
    // Heights are fractions of the terrain's full height. Twenty frames at 0.0005 take off 0.01,
    // one step per frame.
    EXPECT_NEAR(centre(), entered - 20 * 0.0005f, 1e-5f);
    // The length-10 dig flattens 11 x 11 cells around the dig point.
    const FloatArray2D patch = data.GetHeights(cx - 5, cz - 5, 11, 11);
    // The patch starts five cells before the dig cell on both axes, which puts that cell at (5,
    // 5), the middle.
    for (int z = 0; z < 11; ++z)
        for (int x = 0; x < 11; ++x)
            ASSERT_FLOAT_EQ(patch(z, x), centre()) << x << ", " << z;

    liftArm->set_localRotation(carried);
    StepFrames(2);
    EXPECT_FALSE(GlobalScripts::LoaderbucketinGround);
    // Read two frames after lifting, since the flag has to drop before the ground can be expected
    // to stay still.
    const float lifted = centre();
    StepFrames(10);
    EXPECT_EQ(centre(), lifted);
}

TEST_P(LoaderSnowMissionsTest, SnowMarkersMetInTheGroundRaiseTheCounterAndRunTheBands) {
    LowerBucket();
    StepFrames(2);
    ASSERT_TRUE(GlobalScripts::LoaderbucketinGround);

    GameObject* left = Touch("Left", 0);
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->activeSelf()) << "a touched marker is cleared";
    // Side markers add a half and centre markers a whole, and these sums are exact in float, so
    // plain equality will do.
    EXPECT_EQ(digger->progress(), 0.5f);
    EXPECT_TRUE(PileAt(0, 1));
    Touch("Right", 0);
    EXPECT_EQ(digger->progress(), 1.0f);
    EXPECT_TRUE(PileAt(0, 1)) << "still the first band";

    // Five centre markers take the progress from 1.0 to 6.0. Row 0 works every time because each
    // touched marker is switched off and no longer counted.
    for (int i = 0; i < 5; ++i)
        Touch("Center", 0);
    EXPECT_EQ(digger->progress(), 6.0f);
    EXPECT_TRUE(PileAt(0, 2));
    EXPECT_TRUE(Find("SnowField/SnowPiles/SnowBankLeft")->activeSelf());
    EXPECT_TRUE(Find("SnowField/SnowPiles/SnowBankRight")->activeSelf());
    // Taken before the next marker, so the check sees the growth of that one step: progress 7
    // brings the third band and 0.2 more height.
    const float bank = Find("SnowField/SnowPiles/SnowBankLeft")->transform()->localScale().y;
    Touch("Center", 0);
    EXPECT_TRUE(PileAt(0, 3));
    EXPECT_NEAR(Find("SnowField/SnowPiles/SnowBankLeft")->transform()->localScale().y, bank + 0.2f, 1e-5f);
    EXPECT_TRUE(GlobalScripts::LoaderbucketinGround)
        << "the markers do not take the bucket out of the ground";
}

TEST_P(LoaderSnowMissionsTest, TheLoaderArmLoopPlaysWhileTheLiftArmMovesAndKnocksAtTheStop) {
    // The recorder is static. Clearing it here and again at the end keeps the counts to this
    // test's own events.
    AudioRecorder::Clear();
    GameObject* loop = Find("Wheel Loader/Sound/LiftArmLoop");
    GlobalScripts::LoaderArmAudioGoingDown = true;
    StepFrames(3);
    EXPECT_TRUE(loop->GetComponent<AudioSource>()->isPlaying());
    // The stop flag joins the moving flag, which stays up. Both hold for three frames, so the
    // counts of one below also show that nothing is repeated per frame.
    GlobalScripts::LoaderArmAudiofullAngle = true;
    StepFrames(3);
    GlobalScripts::LoaderArmAudioGoingDown = GlobalScripts::LoaderArmAudiofullAngle = false;
    // No frame runs after the flags are lowered, so this still sees the state the end stop left
    // behind.
    EXPECT_FALSE(loop->activeSelf());
    EXPECT_EQ(AudioRecorder::Count(AudioEvent::Kind::Play, "Wheel Loader/Sound/LiftArmLoop"), 1);
    EXPECT_EQ(AudioRecorder::Count(AudioEvent::Kind::Stop, "Wheel Loader/Sound/LiftArmLoop"), 1);
    EXPECT_EQ(AudioRecorder::Count(AudioEvent::Kind::OneShot, "Wheel Loader/Sound", "joint_end_stop"), 1);
    AudioRecorder::Clear();
}

// The suffix becomes part of the test name, where gtest allows no punctuation, hence Mission7 and
// Mission32.
INSTANTIATE_TEST_SUITE_P(Missions, LoaderSnowMissionsTest, ::testing::Values(7, 32),
                         [](const auto& info) { return "Mission" + std::to_string(info.param); });

// Every machine's sound set in the gameplay scene: its clips cover every knock its channels can
// play, its one-shot source sits with it, and every loop is a looping source that is quiet until
// its channel shows it.
using GameplaySounds = GameplayFixture;

TEST_F(GameplaySounds, MachineSoundsAreCompleteInTheGameplayScene) {
    LoadScene("PlayroundView_2022");
    int controllers = 0;
    for (const auto& object : world.objects()) {
        auto* sounds = object->GetComponent<AudioController>();
        if (!sounds) continue;
        // Counted so that a scene without any controllers fails at the end instead of passing with
        // nothing checked.
        ++controllers;
        SCOPED_TRACE(ObjectPath(object.get()));
        EXPECT_EQ(object->transform()->GetSiblingIndex(), 6);
        EXPECT_GE(sounds->ExcavatorAudio.size(), 3u);
        ASSERT_TRUE(sounds->Source);
        EXPECT_EQ(sounds->Source->gameObject(), object.get());
        // A machine need not have all nine loops; references left unset are skipped, and those
        // that are set must meet every condition.
        for (const Ref<GameObject>* loop :
             {&sounds->Excavatorcabsound, &sounds->ExBoomSound, &sounds->ExArmSound, &sounds->ExBucketSound,
              &sounds->BucketEmptySound, &sounds->TruckBackSound, &sounds->TruckEmptySound,
              &sounds->BucketEmptySound1, &sounds->TruckEmptySound1}) {
            if (!*loop) continue;
            const AudioSource* source = (*loop)->GetComponent<AudioSource>();
            ASSERT_NE(source, nullptr) << (*loop)->name;
            // The loops are switched by showing and hiding their objects, so each needs
            // playOnAwake to start when shown.
            EXPECT_TRUE(source->loop && source->playOnAwake && !source->clip.empty()) << (*loop)->name;
            EXPECT_FALSE((*loop)->activeSelf()) << (*loop)->name;
        }
    }
    EXPECT_EQ(controllers, 3);
}

} // namespace
} // namespace gw::test
