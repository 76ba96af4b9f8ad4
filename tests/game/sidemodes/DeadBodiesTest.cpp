/*
 * These tests cover how bodies and stray creatures leave the scene. A body with a pool index goes
 * back to its pool when its time is up, while one with index 0 is destroyed a little later;
 * creatures too far from the player are taken out by a timed check, with the same split between
 * pooled and directly made ones. Timings are checked by running to just before and just after the
 * expected moment.
 */
#include <gtest/gtest.h>

#include "game/sidemodes/dinodestroy.h"
#include "tests/game/sidemodes/CombatFixture.h"

namespace gw::test {
namespace {

class DeadBodiesTest : public CombatFixture {
  protected:
    void SetUp() override {
        pool = MakePool();
        Step();
    }
    GameObject* PooledBody() {
        return pool->Spawn(kPoolId + CharacterDamage::kBodyPoolOffset, Vector3::zero(),
                           Quaternion::identity());
    }
    ObjectPool* pool = nullptr;
};

TEST_F(DeadBodiesTest, APooledBodyGoesBackToItsPoolAfterItsTime) {
    GameObject* b = PooledBody();
    // The index is set by hand, as a guard's death would do it, and is back at 0 once the body is
    // in the pool.
    b->GetComponent<DestroyObject1>()->ID = kPoolId + CharacterDamage::kBodyPoolOffset;
    Step();
    EXPECT_EQ(Logged("Enabled"), 1);
    Run(5.9);
    EXPECT_TRUE(b->activeSelf());
    Run(0.2);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->GetComponent<DestroyObject1>()->ID, 0);
    EXPECT_EQ(Logged("Recycled   SoldierBody"), 1);
    EXPECT_EQ(pool->waiting(kPoolId + CharacterDamage::kBodyPoolOffset), 1);
}

TEST_F(DeadBodiesTest, ABodyMadeDirectlyIsRemovedTwoSecondsAfterItsTime) {
    GameObject* b = world.Instantiate(*body);
    // The template is kept inactive, so its copy is switched on by hand to start its time. Its
    // index stays 0, which marks it as not pooled.
    b->SetActive(true);
    Ref<GameObject> watched = b;
    Run(6.05);
    EXPECT_EQ(Logged("0  SoldierBody (GameObject)"), 1);
    EXPECT_TRUE(watched);
    Run(2.0);
    EXPECT_FALSE(watched);
}

TEST_F(DeadBodiesTest, OnlyTheFirstBodyToNoticeTheKillCameraPlaysItsSound) {
    GameObject* first = PooledBody();
    GameObject* second = PooledBody();
    Step();
    // The flag is shared by all bodies, and the first one to see it clears it, so just one of the
    // two audio sources ends up enabled.
    DestroyObject1::Playcheck = true;
    Step();
    EXPECT_FALSE(DestroyObject1::Playcheck);
    EXPECT_NE(first->GetComponent<AudioSource>()->enabled(), second->GetComponent<AudioSource>()->enabled());
    EXPECT_EQ(AudioRecorder::Count(AudioEvent::Kind::Play, "SoldierBody", "soldier_fall"), 1);
}

class CreatureDespawnTest : public CombatFixture {
  protected:
    // A pooled creature `distance` from the player along x.
    GameObject* Creature(float distance, bool instantiated = false) {
        // MakeGuard moves the origin 0.2 along z, and the -0.2 here cancels that. The creature
        // then stands exactly `distance` away, which the tests at the limits depend on.
        GameObject* c = MakeGuard("Raptor", {distance, 0.0f, -0.2f}, kPoolId, instantiated);
        c->AddComponent<dinodestroy>();
        return c;
    }
};

TEST_F(CreatureDespawnTest, ACreaturePastOneHundredNinetyIsTakenOutAtTheNextCheck) {
    MakePool();
    MakePlayer();
    GameObject* far = Creature(191.0f);
    // Exactly 190 is still within range; a creature has to be further away than that to be
    // removed.
    GameObject* edge = Creature(190.0f);
    Run(9.9);
    EXPECT_TRUE(far->activeSelf()) << "the first check is ten seconds in";
    Run(0.2);
    EXPECT_FALSE(far->activeSelf());
    EXPECT_EQ(ObjectPool::Current()->waiting(kPoolId), 1);
    EXPECT_EQ(Logged("dino off Forcefully"), 1);
    EXPECT_TRUE(edge->activeSelf());
    Run(5.0);
    EXPECT_TRUE(edge->activeSelf());
    EXPECT_EQ(Logged("dino off Forcefully"), 1);
}

TEST_F(CreatureDespawnTest, ACreatureMadeDirectlyIsDestroyed) {
    MakePool();
    MakePlayer();
    Ref<GameObject> far = Creature(300.0f, true);
    Run(10.05);
    EXPECT_EQ(Logged("dino Destroy Forcefully"), 1);
    // At the check the creature is switched off but still exists, so the reference can be followed
    // here. It is destroyed about three seconds later.
    EXPECT_FALSE(far->activeSelf());
    Run(3.05);
    EXPECT_FALSE(far);
}

TEST_F(CreatureDespawnTest, TheStrayQuestionAnswersPastThirtyUnits) {
    MakePool();
    MakePlayer();
    // 30 itself does not count as stray, and no distance is expected in the log for it.
    GameObject* near = Creature(30.0f);
    GameObject* far = Creature(45.5f);
    Step();
    EXPECT_FALSE(near->GetComponent<dinodestroy>()->repeatfunctionnew());
    EXPECT_TRUE(far->GetComponent<dinodestroy>()->repeatfunctionnew());
    EXPECT_EQ(Logged("dino45.5"), 1);
    EXPECT_FLOAT_EQ(far->GetComponent<dinodestroy>()->checkDistance(), 45.5f);
}

} // namespace
} // namespace gw::test
