/*
 * These tests hit guards with chosen damage and follow what comes of it: health, bar, objective
 * count, the body left behind, and the way the guard leaves the scene. The pool and the player are
 * built first, then each test makes its guards, steps a frame so that they start up, and applies
 * hits directly between frames, without firing a weapon. A pooled guard and one made directly part
 * ways at death, and so do a guard with one rigid body and one with several. The process-wide
 * flags read here are put back by the fixture around each test.
 */
#include <gtest/gtest.h>

#include "tests/game/sidemodes/CombatFixture.h"

namespace gw::test {
namespace {

class CharacterDamageTest : public CombatFixture {
  protected:
    void SetUp() override {
        // The pool has to come before any guard: MakePool sets the body template that MakeGuard
        // hands to each guard as its dead replacement. In the other order the guards would get a
        // null one.
        pool = MakePool();
        player = MakePlayer();
    }
    // A hit from the player standing at the origin, straight down +z.
    static void Hit(GameObject* guard, float damage, bool explosion = false) {
        DamageOf(guard)->ApplyDamage(damage, Vector3::forward(), {0.0f, 1.6f, 0.0f},
                                     FPSPlayer::Current()->transform(), true, explosion, nullptr, 2.75f);
    }

    ObjectPool* pool = nullptr;
    Player player{};
};

TEST_F(CharacterDamageTest, ThreeHitsOfAHundredEmptyTheBarAndCountOneKill) {
    GameObject* guard = MakeGuard("Guard", {0, 0, 10});
    GameObject* other = MakeGuard("Other", {5, 0, 10});
    StatmentView* view = KillObjective({guard, other});
    Step();
    // The count is taken from the objective's two associated objects. The second guard is never
    // hit, which shows that a death takes one off the count and does not clear it.
    view->InitObjeiveMech();
    ASSERT_EQ(view->Enemies, 2);
    EXPECT_FLOAT_EQ(DamageOf(guard)->hitPoints, 225.0f);
    EXPECT_FLOAT_EQ(BarX(guard), 0.6f);

    // The full bar is 0.6 wide and shrinks in step with the health. A hit of 100 out of 225 takes
    // 0.6 * 100 / 225 = 0.2667, so the bar reads 0.3333 and then 0.0667.
    const float expected[] = {0.6f - 100.0f / 225.0f * 0.6f, 0.6f - 2.0f * 100.0f / 225.0f * 0.6f};
    for (float x : expected) {
        Hit(guard, 100.0f);
        EXPECT_NEAR(BarX(guard), x, 1e-5f);
        EXPECT_EQ(view->Enemies, 2) << "no kill before the third hit";
    }
    EXPECT_NEAR(BarX(guard), 0.0667f, 1e-4f);
    Hit(guard, 100.0f);
    EXPECT_EQ(guard->transform()->Find("Healthbar")->localScale(), Vector3::zero());
    // Three hits add up to 300 against 225, yet the health ends at exactly zero and not at -75.
    EXPECT_FLOAT_EQ(DamageOf(guard)->hitPoints, 0.0f);
    EXPECT_EQ(view->Enemies, 1);
    EXPECT_EQ(Logged("Alive False"), 1);
    // A dead character takes no more hits and is not counted again.
    Hit(guard, 100.0f);
    EXPECT_EQ(view->Enemies, 1);
    EXPECT_EQ(Logged("Alive False"), 1);
}

TEST_F(CharacterDamageTest, ABackStabOfTenKillsAFullGuardAtOnce) {
    GameObject* guard = MakeGuard("Guard", {0, 0, 1});
    Step();
    // The player starts with the rifle in hand, so the knife has to be selected before its swing
    // can count.
    player.weapons->SelectWeapon(0);
    player.knife->meleeSwingDelay = 0.1f; // the swing is on its way
    guard->GetComponent<CharacterAI>()->playerIsBehind = true;
    // The AI works out where the player is each frame; the hit comes between frames.
    DamageOf(guard)->ApplyDamage(10.0f, Vector3::forward(), {0.0f, 1.6f, 0.0f}, player.root->transform(),
                                 true, false, nullptr, 0.0f);
    // The blow of 10 takes 225 - (-95) = 320 from the health, and here the result is left below
    // zero, unlike after an ordinary kill.
    EXPECT_FLOAT_EQ(DamageOf(guard)->hitPoints, -95.0f);
    EXPECT_FALSE(DamageOf(guard)->check);
    EXPECT_EQ(Logged("Alive False"), 1);
    EXPECT_FLOAT_EQ(BarX(guard), 0.6f) << "a back stab leaves the bar alone";
    EXPECT_TRUE(player.root->GetComponent<BulletTime>()->running());
}

// The rifle stays in hand and no swing is set, so being behind the guard adds nothing: 225 - 10 =
// 215.
TEST_F(CharacterDamageTest, WithoutASwingABlowFromBehindIsAnOrdinaryHit) {
    GameObject* guard = MakeGuard("Guard", {0, 0, 1});
    Step();
    guard->GetComponent<CharacterAI>()->playerIsBehind = true;
    Hit(guard, 10.0f);
    EXPECT_FLOAT_EQ(DamageOf(guard)->hitPoints, 215.0f);
    EXPECT_TRUE(DamageOf(guard)->check);
}

TEST_F(CharacterDamageTest, APooledGuardLeavesAPooledBodyAndGoesBackToThePool) {
    GameObject* guard = MakeGuard("Guard", {0, 0, 10});
    Step();
    ASSERT_TRUE(CharacterRegistry::Contains(*guard->GetComponent<CharacterAI>()));
    // 300 is more than the full 225, so this single hit kills.
    Hit(guard, 300.0f);
    EXPECT_FALSE(CharacterRegistry::Contains(*guard->GetComponent<CharacterAI>())) << "out of the fight";
    EXPECT_FALSE(CharacterDamage::alive) << "a direct kill waits for the kill camera";
    EXPECT_EQ(Logged("Enemy killedddddd"), 1);
    EXPECT_FALSE(guard->activeSelf());
    EXPECT_EQ(pool->waiting(kPoolId), 1);
    GameObject* left = DamageOf(guard)->temp.get();
    ASSERT_NE(left, nullptr);
    // The body left behind must be a copy. Were it the template itself, every later death would
    // share one object.
    EXPECT_NE(left, body.get());
    // The body carries its own pool index, 1 + 8 = 9, apart from the guard's index 1, so that it
    // can find its way back to the right pool.
    EXPECT_EQ(left->GetComponent<DestroyObject1>()->ID, kPoolId + CharacterDamage::kBodyPoolOffset);
    EXPECT_EQ(left->transform()->position(), guard->transform()->position());

    // Back in play from the pool it is whole again and may die once more.
    pool->Spawn(kPoolId, {0, 0, 20}, Quaternion::identity());
    Step();
    EXPECT_TRUE(guard->activeSelf());
    // The same guard object died a moment ago, so the full health shows that coming back from the
    // pool resets it.
    EXPECT_FLOAT_EQ(DamageOf(guard)->hitPoints, 225.0f);
    EXPECT_TRUE(DamageOf(guard)->check);
}

TEST_F(CharacterDamageTest, AGuardMadeDirectlyKeepsItsHealthAndIsRemovedThreeSecondsAfterDeath) {
    GameObject* guard = MakeGuard("Guard", {0, 0, 10}, 0, true);
    DamageOf(guard)->hitPoints = 100.0f;
    Step();
    // The preset 100 survives the start-up frame and is not raised to 225, which lets a level give
    // such a guard its own health.
    EXPECT_FLOAT_EQ(DamageOf(guard)->hitPoints, 100.0f);
    Hit(guard, 100.0f);
    GameObject* left = DamageOf(guard)->temp.get();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetComponent<DestroyObject1>()->ID, 0);
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(guard->activeSelf());
    // A Ref turns false once its object is destroyed, which the raw pointer cannot show. The two
    // runs below bracket the three seconds, at 2.9 s and 3.1 s.
    Ref<GameObject> gone = guard;
    Run(2.9);
    EXPECT_TRUE(gone);
    Run(0.2);
    EXPECT_FALSE(gone);
}

TEST_F(CharacterDamageTest, ARagdollDeathNeverAsksForTheKillCamera) {
    GameObject* guard = MakeGuard("Guard", {0, 0, 10}, kPoolId, false, 2);
    Step();
    // The guard's own rigid body is counted along with the one limb.
    ASSERT_EQ(DamageOf(guard)->bodies.size(), 2u);
    EXPECT_TRUE(guard->GetComponentInChildren<Rigidbody>()->isKinematic) << "held in its animated pose";
    Hit(guard, 300.0f);
    EXPECT_TRUE(CharacterDamage::alive);
    EXPECT_EQ(Logged("Enemy killedddddd222222222222"), 1);
    EXPECT_TRUE(DamageOf(guard)->ragdollActive);
    EXPECT_FALSE(guard->GetComponent<CharacterAI>()->enabled());
    // The AI is off as soon as the hit returns, but the limbs and the animator are checked one
    // frame later.
    Step();
    for (const Ref<Rigidbody>& limb : DamageOf(guard)->bodies)
        EXPECT_FALSE(limb->isKinematic);
    EXPECT_FALSE(guard->GetComponent<CharacterAnimator>()->enabled());
}

TEST_F(CharacterDamageTest, TheGuardTurnsOnItsAttackerOnceItHasLostAThirdOfItsHealth) {
    struct Case {
        float firstHit;
        bool explosion;
        bool alertedAfterSecond;
    };
    // The alert looks at the health before the hit: below 65 % of the start it turns.
    for (const Case c : {Case{50.0f, false, false}, Case{80.0f, false, true}, Case{80.0f, true, false}}) {
        GameObject* guard = MakeGuard("Guard", {0, 0, 10});
        Step();
        Hit(guard, c.firstHit, c.explosion);
        EXPECT_FALSE(guard->GetComponent<CharacterAI>()->alerted);
        Hit(guard, 1.0f, c.explosion);
        auto* ai = guard->GetComponent<CharacterAI>();
        EXPECT_EQ(ai->alerted, c.alertedAfterSecond) << c.firstHit << (c.explosion ? " explosion" : "");
        if (c.alertedAfterSecond) {
            EXPECT_EQ(ai->target.get(), player.root->transform());
            EXPECT_TRUE(ai->attackedByPlayer);
            EXPECT_FLOAT_EQ(ai->targetEyeHeight, 0.25f * FPSPlayer::Current()->capsuleHeight());
        }
        // Each case needs a fresh guard at full health, so the old one goes at once and does not
        // stand in the same place as the next.
        world.DestroyImmediate(guard);
    }
}

TEST_F(CharacterDamageTest, CheckTrueRearmsTheDeathSequence) {
    GameObject* guard = MakeGuard("Guard", {0, 0, 10});
    Step();
    // A cleared check is the state a death leaves behind, set here by hand without killing the
    // guard.
    DamageOf(guard)->check = false;
    DamageOf(guard)->checktrue();
    EXPECT_TRUE(DamageOf(guard)->check);
    EXPECT_EQ(Logged("Check= true"), 1);
}

} // namespace
} // namespace gw::test
