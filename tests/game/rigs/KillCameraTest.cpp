/*
 * Shoots a guard with the rifle and follows the kill camera from launch to its end: when it
 * starts, how it swings, what it shows on arrival and how it hands time back. SetUp links the
 * camera to the rifle, so a test only has to place a guard, let physics step, fire and then
 * advance frames while reading the camera's fields. The time scale, the fixed step and the flags
 * of CharacterDamage are static, so a shot changes them for whatever runs next in the same test.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "game/rigs/ActionCamraControl.h"
#include "kits/shooter/BulletModel.h"
#include "tests/game/sidemodes/CombatFixture.h"

namespace gw::test {
namespace {

class KillCameraTest : public CombatFixture {
  protected:
    // The camera needs its eye, bullet and impact templates before the first shot, and the rifle
    // needs the camera, so the whole chain is joined here and tests can fire at once.
    void SetUp() override {
        MakePool();
        player = MakePlayer();
        player.rifle->damage = 300.0f; // every shot kills
        player.rifle->fireRate = 0.0f; // time all but stands still after a kill
        // The templates hang under an inactive parent. They stay out of play while they can still
        // be copied, and Impacts() does not count the template itself although it bears the name
        // "Impact".
        GameObject* templates = world.CreateGameObject("Templates");
        templates->SetActive(false);
        GameObject* bullet = world.CreateGameObject("Bullet", templates->transform());
        GameObject* glow = world.CreateGameObject("Glow", bullet->transform());
        bullet->AddComponent<BulletModel>()->lightObject = glow;
        GameObject* impact = world.CreateGameObject("Impact", templates->transform());
        GameObject* cam = world.CreateGameObject("KillCamera");
        cam->AddComponent<Camera>();
        camera = cam->AddComponent<ActionCamraControl>();
        camera->Maincam = player.eye;
        camera->bullets = {bullet};
        camera->Partical = impact;
        // Both banners start switched off, so one that is active later was put up by the camera.
        for (const char* name : {"HeadShot", "BodyShot"}) {
            GameObject* banner = world.CreateGameObject(name);
            banner->SetActive(false);
            (std::string_view(name) == "HeadShot" ? camera->headshot : camera->bodyshot) = banner;
        }
        player.rifle->actionCamera = cam;
    }

    // A guard `distance` in front of the player's eye, shot once after physics has seen it.
    void ShootGuardAt(float distance) {
        // The assertion below only leaves this helper when it fails; the calling test goes on with
        // its next line.
        MakeGuard("Guard", {0.0f, 0.0f, distance});
        Step(2);
        ASSERT_TRUE(player.rifle->Fire());
    }

    Camera* ActionCamera() const { return camera->GetComponent<Camera>(); }
    long Impacts() const {
        long n = 0;
        // Testing activeInHierarchy rather than the object's own switch is what leaves out the
        // template beneath its inactive parent.
        for (const auto& o : world.objects())
            if (o->alive() && !o->destroyed() && o->name == "Impact" && o->activeInHierarchy()) ++n;
        return n;
    }
    // Frames until the bullet has arrived (the banner is up), at most `limit`.
    int FlyUntilArrival(int limit = 4000) {
        int frames = 0;
        // Onetime stays true until the arrival is handled. A bullet that never arrives makes this
        // return `limit`, which a caller can test for.
        while (camera->Onetime && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    Player player{};
    ActionCamraControl* camera = nullptr;
};

// The threshold lies between 7.9 and 8.1 units. Above it the starting angle depends on the
// distance too: 30 units begins at X = 0 and 50 units at X = 80.
TEST_F(KillCameraTest, ShotsUnderEightUnitsGetNoKillCamera) {
    struct Case {
        float distance;
        bool shown;
        float xAtLaunch;
    };
    for (const Case c : {Case{7.9f, false, 0.0f}, Case{8.1f, true, 0.0f}, Case{30.0f, true, 0.0f},
                         Case{50.0f, true, 80.0f}}) {
        SCOPED_TRACE(c.distance);
        ShootGuardAt(c.distance);
        EXPECT_TRUE(CharacterDamage::alive) << "the gun arms the kill flag again";
        EXPECT_EQ(CharacterDamage::actioncam, c.shown);
        EXPECT_EQ(camera->shoot, c.shown);
        EXPECT_EQ(ActionCamera()->enabled(), c.shown);
        EXPECT_FLOAT_EQ(Time::timeScale, c.shown ? ActionCamraControl::kLaunchTimeScale : 1.0f);
        if (c.shown) {
            EXPECT_FLOAT_EQ(camera->X, c.xAtLaunch);
            EXPECT_FLOAT_EQ(Time::fixedDeltaTime, ActionCamraControl::kLaunchFixedStep);
        }
        // back() ends the view but leaves the time scale slowed, so the scale and the fixed step
        // are reset by hand. Otherwise the next case would begin in slow motion and its check for
        // a scale of 1 could fail.
        camera->back();
        Time::timeScale = 1.0f;
        Time::fixedDeltaTime = static_cast<float>(kFrame);
    }
}

// temp falls as the bullet flies. While more than 7 units remain, X holds 0 at the launch time
// scale; the frame that brings temp to 7 or less sets X to 40 and changes to the flight time
// scale.
TEST_F(KillCameraTest, AShortShotSwingsTheCameraToFortyNearTheTarget) {
    ShootGuardAt(30.0f);
    Step();
    while (camera->temp > 7.0f) {
        EXPECT_FLOAT_EQ(camera->X, 0.0f);
        EXPECT_FLOAT_EQ(Time::timeScale, ActionCamraControl::kLaunchTimeScale);
        Step();
    }
    EXPECT_FLOAT_EQ(camera->X, 40.0f);
    EXPECT_FLOAT_EQ(Time::timeScale, ActionCamraControl::kFlightTimeScale);
    EXPECT_EQ(Logged("chla"), 0);
}

// Here the swing belongs to the start of the flight: with a temp1 of 50 the loop runs until temp
// drops below 43. X loses 20 a frame from 80, so five frames read 60, 40, 20, 0 and -20, and then
// it holds.
TEST_F(KillCameraTest, ALongShotSwingsFromEightyToMinusTwentyOverItsFirstSevenUnits) {
    ShootGuardAt(50.0f);
    EXPECT_FLOAT_EQ(camera->X, 80.0f);
    std::vector<float> seen;
    do {
        Step();
        seen.push_back(camera->X);
    } while (camera->temp >= camera->temp1 - 7.0f);
    const std::vector<float> swing{60.0f, 40.0f, 20.0f, 0.0f, -20.0f};
    // More than five samples are needed both for the range copied below and for at least one frame
    // that shows the angle holding.
    ASSERT_GT(seen.size(), swing.size());
    EXPECT_EQ(std::vector<float>(seen.begin(), seen.begin() + 5), swing);
    for (size_t i = swing.size(); i < seen.size(); ++i)
        EXPECT_FLOAT_EQ(seen[i], -20.0f);
    // One line for every frame that flew within the first seven units; the last frame left them.
    EXPECT_EQ(Logged("chla"), static_cast<long>(seen.size()) - 1);
    EXPECT_FLOAT_EQ(Time::timeScale, ActionCamraControl::kFlightTimeScale);
}

TEST_F(KillCameraTest, OnArrivalTheBannerAndImpactShowOnceAndOneBodyTakesTheSound) {
    Step();
    // A body already lying in the scene gives the arrival two audio sources to choose between.
    GameObject* earlier = ObjectPool::Current()->Spawn(kPoolId + CharacterDamage::kBodyPoolOffset, {5, 0, 5},
                                                       Quaternion::identity());
    ASSERT_NE(earlier, nullptr);
    ShootGuardAt(12.0f);
    // temp holds the body that came from this kill, the second candidate for the sound.
    GameObject* latest = DamageOf(world.Find("Guard"))->temp.get();
    ASSERT_NE(latest, nullptr);
    const int frames = FlyUntilArrival();
    ASSERT_LT(frames, 4000);
    EXPECT_TRUE(camera->bodyshot->activeSelf());
    EXPECT_FALSE(camera->headshot->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, ActionCamraControl::kArrivalTimeScale);
    EXPECT_FALSE(camera->bullet->GetComponent<BulletModel>()->lightObject->activeSelf());
    // The arrival test holds for many frames; what it shows, it shows once.
    Step(10);
    EXPECT_EQ(Impacts(), 1);
    EXPECT_FALSE(DestroyObject1::Playcheck);
    // The two enabled states are added as numbers, so the test accepts either body as the one that
    // sounds but neither both nor none.
    const int sounding = int(earlier->GetComponent<AudioSource>()->enabled()) +
                         int(latest->GetComponent<AudioSource>()->enabled());
    EXPECT_EQ(sounding, 1);
    EXPECT_EQ(camera->target.get(), camera->temptargrt->transform());
    EXPECT_FLOAT_EQ(camera->distance, 6.0f);
}

TEST_F(KillCameraTest, BackComesTwoGameSecondsAfterArrivalAndThePlayerRestoresTime) {
    ShootGuardAt(12.0f);
    FlyUntilArrival();
    // timeAsDouble advances with the time scale, so the two seconds are counted on the slowed
    // clock and take longer in real time.
    const double arrived = Time::timeAsDouble;
    while (camera->shoot)
        Step();
    EXPECT_NEAR(Time::timeAsDouble - arrived, 2.0, 0.01);
    EXPECT_FALSE(ActionCamera()->enabled());
    EXPECT_FALSE(CharacterDamage::actioncam);
    EXPECT_FALSE(camera->bodyshot->activeSelf());
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, ActionCamraControl::kNormalFixedStep);
    // `back` leaves the time scale; the player's controller puts it back the next frame.
    EXPECT_FLOAT_EQ(Time::timeScale, ActionCamraControl::kArrivalTimeScale);
    Step();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST_F(KillCameraTest, AHitOnTheHeadShowsTheHeadShotBanner) {
    GameObject* guard = MakeGuard("Guard", {0.0f, 0.0f, 15.0f});
    // In the guard's own axes the sphere spans heights 1.45 to 1.75 and z from -0.35 to -0.05. It
    // is added before the two steps so that physics knows it when the shot is fired.
    GameObject* head = world.CreateGameObject("Head", guard->transform());
    head->transform()->set_localPosition({0.0f, 1.6f, -0.2f});
    head->AddComponent<SphereCollider>()->radius = 0.15f;
    Step(2);
    ASSERT_TRUE(player.rifle->Fire());
    EXPECT_TRUE(camera->HeadShot);
    FlyUntilArrival();
    EXPECT_TRUE(camera->headshot->activeSelf());
    EXPECT_FALSE(camera->bodyshot->activeSelf());
}

TEST_F(KillCameraTest, TheBulletHitFlagIsRearmedOnTheObjectivesSchedule) {
    Step();
    // The flag is cleared first, so finding it true afterwards proves that the call set it.
    CharacterDamage::alive = false;
    SideModeLink::RearmBulletHitCheck();
    EXPECT_TRUE(CharacterDamage::alive);
}

} // namespace
} // namespace gw::test
