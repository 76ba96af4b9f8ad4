/*
 * Exercises the shooter kit's components one at a time: pool, weapon, touch area, player, bullet
 * time, spawner, body removal and one-shot sounds. Most tests build their objects in code, step
 * the world at 60 frames per second and read public fields, with HitProbe standing in as the
 * target that records a weapon's hits. Where an object is expected to vanish, a Ref is kept,
 * because it turns false when its object is destroyed. Components get a frame or two after they
 * are created before a test relies on them.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kits/shooter/BulletTime.h"
#include "kits/shooter/CharacterAI.h"
#include "kits/shooter/CharacterSpawner.h"
#include "kits/shooter/ClipPlayer.h"
#include "kits/shooter/DamageReceiver.h"
#include "kits/shooter/FPSPlayer.h"
#include "kits/shooter/ObjectPool.h"
#include "kits/shooter/RemoveBody.h"
#include "kits/shooter/TouchArea.h"
#include "kits/shooter/Weapon.h"
#include "tests/engine/MathAssertions.h"
#include "tests/engine/WorldFixture.h"

namespace gw::test {

// Records what the kit's weapons hand it.
class HitProbe : public DamageReceiver {
  public:
    // What the probe keeps of one blow. `meleeActive` is the weapon's state at the moment of
    // impact, which could not be read back afterwards.
    struct Hit {
        float damage;
        bool isPlayer;
        bool meleeActive;
    };
    std::vector<Hit> hits;
    Ref<Weapon> watched;

    void ApplyDamage(float damage, Vector3, Vector3, Transform*, bool isPlayer, bool, Rigidbody*,
                     float) override {
        // Without a weapon to watch, `meleeActive` is recorded as false and the Ref is not
        // followed.
        hits.push_back({damage, isPlayer, watched && watched->meleeActive});
    }
};
// Registers DamageReceiver as the base type, since it is as a DamageReceiver that the probe takes
// hits.
GW_COMPONENT(HitProbe) {
    t.base<DamageReceiver>();
}

namespace {

class ShooterKitTest : public WorldFixture {
  protected:
    ShooterKitTest() { Input::Reset(); }
    ~ShooterKitTest() override { Input::Reset(); }

    // Adding 0.5 before the cast rounds to the nearest frame, so 1.9 s is 114 frames even if the
    // product comes out slightly low.
    void Simulate(double seconds) { StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A gun aiming down +z from the origin at a probe `distance` ahead.
    Weapon* GunAt(float distance, HitProbe** probe) {
        GameObject* target = world.CreateGameObject("Target");
        target->transform()->set_position({0, 0, distance});
        target->AddComponent<BoxCollider>();
        *probe = target->AddComponent<HitProbe>();
        auto* gun = world.CreateGameObject("Gun")->AddComponent<Weapon>();
        // With no wait between shots, a test can fire several times within one frame.
        gun->fireRate = 0.0f;
        (*probe)->watched = gun;
        return gun;
    }

    PhysicsWorld physics{world};
};

TEST_F(ShooterKitTest, ThePoolReusesWhatComesBackUnderEachIndex) {
    GameObject* crate = world.CreateGameObject("Crate");
    crate->SetActive(false);
    auto* pool = world.CreateGameObject("Pool")->AddComponent<ObjectPool>();
    // Index 0 deliberately has no template, and index 1 copies the crate. The crate itself is
    // inactive, but what Spawn hands out is active.
    pool->templates = {nullptr, crate};
    pool->preload = 1;
    // The preloaded copy is made in the first frame. Before that nothing would be waiting.
    StepFrames(1);
    EXPECT_EQ(pool->waiting(1), 1);
    EXPECT_EQ(pool->Spawn(0, {}, Quaternion::identity()), nullptr) << "index 0 has no template";
    GameObject* first = pool->Spawn(1, {1, 2, 3}, Quaternion::identity());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));
    GameObject* second = pool->Spawn(1, {}, Quaternion::identity());
    EXPECT_NE(second, first) << "nothing waits: a new copy";
    pool->Return(first, 1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool->Spawn(1, {}, Quaternion::identity()), first);
    // An object may be kept under an index that has no template of its own.
    pool->Return(second, 0);
    // Index 0 gave null earlier. Now it hands out the object stored there, because waiting objects
    // are used before a template is needed.
    EXPECT_EQ(pool->Spawn(0, {}, Quaternion::identity()), second);
    pool->Return(second, 0);
    pool->Return(second, 0);
    EXPECT_EQ(pool->waiting(0), 1) << "returned twice, kept once";
}

TEST_F(ShooterKitTest, AGunEmptiesItsMagazineThenReloadsFromItsReserve) {
    HitProbe* probe = nullptr;
    Weapon* gun = GunAt(10.0f, &probe);
    gun->magazineSize = gun->ammo = 2;
    gun->reserveAmmo = 3;
    gun->reloadTime = 1.0f;
    // The gun and the target's collider get two frames in the world before the first shot is
    // traced.
    StepFrames(2);
    EXPECT_TRUE(gun->Fire());
    EXPECT_TRUE(gun->Fire());
    EXPECT_EQ(probe->hits.size(), 2u);
    EXPECT_TRUE(probe->hits[0].isPlayer);
    // The shot that empties the magazine starts the reload by itself, without a separate call.
    EXPECT_TRUE(gun->reloading());
    EXPECT_FLOAT_EQ(gun->reloadProgress, 1.0f);
    EXPECT_FALSE(gun->Fire());
    StepFrames(30);
    // Progress counts down from 1 to 0: 30 of the 60 frames leave one half.
    EXPECT_NEAR(gun->reloadProgress, 0.5f, 0.02f);
    // Makes 61 frames in all, one more than the reload of 1 s needs, so rounding in the summed
    // frame times cannot leave it unfinished.
    StepFrames(31);
    EXPECT_FALSE(gun->reloading());
    EXPECT_EQ(gun->ammo, 2);
    // Two rounds go into the empty magazine and 3 - 2 = 1 stays in reserve. The next reload can
    // therefore load only that one.
    EXPECT_EQ(gun->reserveAmmo, 1);
    EXPECT_FLOAT_EQ(gun->reloadProgress, 0.0f);
    gun->Fire();
    gun->Fire();
    StepFrames(61);
    EXPECT_EQ(gun->ammo, 1) << "the last of the reserve";
    EXPECT_EQ(gun->reserveAmmo, 0);
}

TEST_F(ShooterKitTest, AMeleeBlowLandsWhenTheSwingIsDone) {
    HitProbe* probe = nullptr;
    Weapon* knife = GunAt(1.0f, &probe);
    knife->isMelee = true;
    knife->meleeSwingTime = 0.25f;
    StepFrames(2);
    EXPECT_TRUE(knife->Fire());
    EXPECT_TRUE(knife->swinging());
    EXPECT_FALSE(knife->Fire()) << "one swing at a time";
    // A swing of 0.25 s is 15 frames. After 14 the blow has not landed, and after 16 it has,
    // exactly once.
    StepFrames(14);
    EXPECT_TRUE(probe->hits.empty());
    StepFrames(2);
    ASSERT_EQ(probe->hits.size(), 1u);
    // The flag must still be set when the damage is dealt, not cleared just before it, so that a
    // receiver can tell a melee blow from a shot.
    EXPECT_TRUE(probe->hits[0].meleeActive);
    EXPECT_FALSE(knife->swinging());
}

TEST_F(ShooterKitTest, TouchAreasMeasureFromTheTopOfTheScreen) {
    auto* area = world.CreateGameObject("Area")->AddComponent<TouchArea>();
    area->x = 100;
    area->y = 50;
    area->width = 200;
    area->height = 100;
    // Touches count y from the bottom of the screen and areas from the top, so a point 60 below
    // the top edge is written as h - 60.
    auto touch = [](float x, float yFromBottom, Touch::Phase phase) {
        Touch t;
        t.position = {x, yFromBottom};
        t.phase = phase;
        return t;
    };
    const float h = TouchArea::screenHeight;
    // The area covers x 100 to 300 and y 50 to 150 from the top. This finger is at 150, 60 and
    // rests without moving, which still counts as pressed.
    Input::SetTouches({touch(150, h - 60, Touch::Phase::Stationary)});
    EXPECT_TRUE(area->Pressed());
    EXPECT_FALSE(area->Released());
    Input::SetTouches({touch(150, 60, Touch::Phase::Began)});
    EXPECT_FALSE(area->Pressed()) << "60 up from the bottom is far below the area";
    // The cancelled touch is 149 from the top, just inside the lower edge at 150, and counts as a
    // release. Pressed stays false although the second touch is inside the area too.
    Input::SetTouches({touch(150, h - 149, Touch::Phase::Canceled), touch(150, h - 60, Touch::Phase::Moved)});
    EXPECT_TRUE(area->Released());
    EXPECT_FALSE(area->Pressed());
}

TEST_F(ShooterKitTest, ThePlayerWalksLooksAndJumpsFromItsInputs) {
    GameObject* floor = world.CreateGameObject("Floor");
    // The floor is 1 thick and centred at -0.5, which puts its top at y 0. The height checks below
    // rely on that.
    floor->transform()->set_position({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
    GameObject* p = world.CreateGameObject("Player");
    p->layer = 8;
    GameObject* eye = world.CreateGameObject("Eye", p->transform());
    eye->AddComponent<Camera>();
    auto* player = p->AddComponent<FPSPlayer>();
    StepFrames(2);
    player->moveInput = {0, 0, 1};
    Simulate(1.0);
    EXPECT_NEAR(p->transform()->position().z, player->walkSpeed, 0.1f);
    EXPECT_NEAR(p->transform()->position().y, 0.0f, 1e-3f) << "stays on the floor";
    player->moveInput = {};
    player->lookInput = {0.5f, 0.25f};
    Simulate(1.0);
    player->lookInput = {};
    // Look input is a rate: 0.5 held for one second turns by half of lookSpeed, in degrees. Yaw
    // goes to the player and pitch to the eye, with the sign reversed so that positive input looks
    // up.
    EXPECT_NEAR(p->transform()->eulerAngles().y, 0.5f * player->lookSpeed, 1.0f);
    EXPECT_TRUE(SameRotation(eye->transform()->localRotation(),
                             Quaternion::Euler(-0.25f * player->lookSpeed, 0, 0), 0.02f));
    // The jump is held for a single frame, so a second jump cannot begin on landing and spoil the
    // final height check.
    player->jumpInput = true;
    StepFrames(1);
    player->jumpInput = false;
    float highest = 0.0f;
    // A flight takes 2 * jumpSpeed / gravity seconds. These 90 frames have to cover all of it, or
    // the player is still in the air at the last check.
    for (int frame = 0; frame < 90; ++frame) {
        StepFrames(1);
        highest = std::max(highest, p->transform()->position().y);
    }
    // The height at which a throw upwards comes to rest, v * v / (2 * g): a speed of 8 under a
    // gravity of 20 would give 1.6.
    const float apex = player->jumpSpeed * player->jumpSpeed / (2 * player->gravity);
    EXPECT_NEAR(highest, apex, 0.1f);
    EXPECT_NEAR(p->transform()->position().y, 0.0f, 1e-3f) << "back on the floor";
}

TEST_F(ShooterKitTest, ThePlayerBringsTimeBackOnceNothingElseHoldsItDown) {
    struct Case {
        float scale;
        bool bulletTime;
        bool otherCamera;
        float after;
    };
    GameObject* p = world.CreateGameObject("Player");
    GameObject* eye = world.CreateGameObject("Eye", p->transform());
    eye->AddComponent<Camera>();
    auto* slow = p->AddComponent<BulletTime>();
    // There is no floor in this test, so gravity is off and the player does not fall.
    p->AddComponent<FPSPlayer>()->gravity = 0.0f;
    auto* other = world.CreateGameObject("KillCam")->AddComponent<Camera>();
    StepFrames(1);
    // Only the first case goes back to 1. In the others another enabled camera, bullet time or a
    // scale of exactly 0 keeps the slowed value, and the last shows that even a tiny scale is left
    // alone while something holds it.
    for (const Case c :
         {Case{0.2f, false, false, 1.0f}, Case{0.2f, false, true, 0.2f}, Case{0.35f, true, false, 0.35f},
          Case{0.0f, false, false, 0.0f}, Case{0.00002f, true, true, 0.00002f}}) {
        other->set_enabled(c.otherCamera);
        if (c.bulletTime) slow->StartBulletTime(100.0f);
        // Written after bullet time has started, so the scale under test is the case's own and not
        // one set by that call.
        Time::timeScale = c.scale;
        StepFrames(1);
        EXPECT_FLOAT_EQ(Time::timeScale, c.after) << c.scale;
        // A bullet time of zero length replaces the one of 100 s, and a frame passes before the
        // next case.
        slow->StartBulletTime(0.0f);
        StepFrames(1);
    }
}

TEST_F(ShooterKitTest, TheSpawnerKeepsItsCountOfCharactersInPlay) {
    GameObject* raptor = world.CreateGameObject("Raptor");
    raptor->SetActive(false);
    raptor->AddComponent<CharacterAI>();
    auto* pool = world.CreateGameObject("Pool")->AddComponent<ObjectPool>();
    pool->templates = {nullptr, nullptr, raptor};
    GameObject* point = world.CreateGameObject("Point");
    point->transform()->set_position({5, 0, 5});
    auto* spawner = world.CreateGameObject("Spawner")->AddComponent<CharacterSpawner>();
    spawner->poolIndex = 2;
    spawner->spawnPoints = {point->transform()};
    spawner->maxSpawned = 2;
    spawner->firstSpawn = 1.0f;
    spawner->interval = 1.0f;
    StepFrames(1);
    // Places are looked at after 1, 2 and 3 s. The first two looks fill the two places and the
    // third must add nothing.
    Simulate(3.05);
    std::vector<CharacterAI*> out = spawner->Spawned();
    ASSERT_EQ(out.size(), 2u);
    for (CharacterAI* ai : out) {
        EXPECT_TRUE(ai->spawned);
        EXPECT_EQ(ai->spawner.get(), spawner);
        EXPECT_EQ(ai->transform()->position(), Vector3(5, 0, 5));
    }
    // `out` is a copy of the list, so its entries stay usable while the spawner changes its own.
    spawner->Unregister(*out[0]);
    EXPECT_EQ(spawner->Spawned().size(), 1u);
    Simulate(1.0);
    EXPECT_EQ(spawner->Spawned().size(), 2u) << "the free place is filled at the next look";
}

TEST_F(ShooterKitTest, ABodyLiesItsStayTimeOnlyWhileTheTimerRuns) {
    GameObject* body = world.CreateGameObject("Body");
    auto* timer = body->AddComponent<RemoveBody>();
    timer->set_enabled(false);
    Ref<GameObject> watched = body;
    // Twenty seconds with the timer disabled do not count towards the stay.
    Simulate(20.0);
    EXPECT_TRUE(watched);
    timer->Enable(2.0f);
    // The 2 s run from the call to Enable: the body is still there at 1.9 s and gone at 2.1 s.
    Simulate(1.9);
    EXPECT_TRUE(watched);
    Simulate(0.2);
    EXPECT_FALSE(watched);
}

TEST_F(ShooterKitTest, AClipPlayedAtAPlaceSoundsThereUntilItEnds) {
    // The recorder is shared by the whole program, so it is emptied first to make the count of one
    // play meaningful, and again at the end.
    AudioRecorder::Clear();
    GameObject* o =
        ClipPlayer::PlayClipAt(AudioClip("thud", 0.5f), {3, 1, 2}, 0.8f, 1.0f, 1.0f, 1.0f, 500.0f);
    // The object removes itself when the clip ends, after which `o` must not be used. Only the Ref
    // can tell that it has gone.
    Ref<GameObject> watched = o;
    StepFrames(1);
    EXPECT_EQ(o->transform()->position(), Vector3(3, 1, 2));
    EXPECT_EQ(AudioRecorder::Count(AudioEvent::Kind::Play, "One shot audio", "thud"), 1);
    EXPECT_TRUE(o->GetComponent<AudioSource>()->spatial);
    EXPECT_FLOAT_EQ(o->GetComponent<ClipPlayer>()->maxDistance, 500.0f);
    // The clip lasts 0.5 s. One frame has already run, and these 33 more carry it past the end.
    Simulate(0.55);
    EXPECT_FALSE(watched);
    AudioRecorder::Clear();
}

} // namespace
} // namespace gw::test
