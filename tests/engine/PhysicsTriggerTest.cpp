/*
 * Checks how trigger overlaps are reported: one enter when a pair starts, one exit when it ends,
 * told to both objects. The fixture places a trigger zone and a mover far apart; the tests then
 * move, disable or destroy one of them, step the world and count lines in ContactRecorder::log. A
 * line such as "Zone.enter:Mover" names the object told, the event and the other object. The log
 * is static, so tests that loop over cases clear it and destroy their objects before the names are
 * used again.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "tests/engine/PhysicsTestScene.h"

namespace gw::test {

// Switches off the collider that comes into its trigger.
class EntrySwitch : public Component {
  public:
    // Runs inside the enter callback itself, so the pair is ended while its start is still being
    // reported.
    void OnTriggerEnter(Collider& other) override { other.set_enabled(false); }
};
GW_COMPONENT(EntrySwitch) {}

namespace {

class PhysicsTriggerTest : public PhysicsScene {
  protected:
    // A 2 m trigger at the origin and a 1 m body well away from it.
    void SetUpZone(bool kinematic) {
        // The zone covers -1 to 1 on each axis and the mover 5.5 to 6.5 on x, which leaves a 4.5 m
        // gap.
        zone = Box("Zone", Vector3::zero(), {2, 2, 2}, true);
        mover = Box("Mover", {6, 0, 0});
        body = AddBody(mover, kinematic, false);
        // Steps while the two are apart, so that a later enter can only come from the move.
        Step(2);
    }
    void MoveInside() {
        // At x = 0.5 the mover covers 0 to 1, wholly within the zone.
        mover->transform()->set_position({0.5f, 0, 0});
        Step(5);
    }

    // Set anew by each setup; once a test destroys one of the objects, its pointer must not be
    // used again.
    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(PhysicsTriggerTest, BodyMovedInAndOutByCodeEntersAndExitsExactlyOnce) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        ContactRecorder::log.clear();
        SetUpZone(kinematic);
        EXPECT_TRUE(ContactRecorder::log.empty());

        MoveInside();
        EXPECT_EQ(Count("Zone.enter:Mover"), 1);
        EXPECT_EQ(Count("Mover.enter:Zone"), 1);
        EXPECT_EQ(ContactRecorder::log.size(), 2u) << "only the two enters, once, over five steps";

        mover->transform()->set_position({-6, 0, 0});
        Step(5);
        EXPECT_EQ(Count("Zone.exit:Mover"), 1);
        EXPECT_EQ(Count("Mover.exit:Zone"), 1);
        EXPECT_EQ(ContactRecorder::log.size(), 4u);
        // The next pass makes another Zone and Mover, and log lines tell objects apart by name
        // only.
        world.DestroyImmediate(zone);
        world.DestroyImmediate(mover);
    }
}

TEST_F(PhysicsTriggerTest, OverlapEndsWithExactlyOneExitHoweverItEnds) {
    struct Ending {
        const char* name;
        std::function<void(GameObject* zone, GameObject* mover, World& world)> end;
    };
    // Each entry ends the overlap in its own way, and all must give the same log.
    const Ending endings[] = {
        {"mover deactivated", [](GameObject*, GameObject* m, World&) { m->SetActive(false); }},
        {"zone deactivated", [](GameObject* z, GameObject*, World&) { z->SetActive(false); }},
        {"mover collider disabled",
         [](GameObject*, GameObject* m, World&) { m->GetComponent<BoxCollider>()->set_enabled(false); }},
        {"zone collider disabled",
         [](GameObject* z, GameObject*, World&) { z->GetComponent<BoxCollider>()->set_enabled(false); }},
        {"mover collider destroyed",
         [](GameObject*, GameObject* m, World& w) { w.Destroy(m->GetComponent<BoxCollider>()); }},
        {"mover destroyed", [](GameObject*, GameObject* m, World& w) { w.Destroy(m); }},
        {"zone destroyed at once", [](GameObject* z, GameObject*, World& w) { w.DestroyImmediate(z); }},
        {"mover's rigidbody removed",
         [](GameObject*, GameObject* m, World& w) { w.Destroy(m->GetComponent<Rigidbody>()); }},
        {"moved out",
         [](GameObject*, GameObject* m, World&) {
             m->transform()->set_position({0, 9, 0});
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        ContactRecorder::log.clear();
        SetUpZone(false);
        MoveInside();
        ASSERT_EQ(Count("Zone.enter:Mover"), 1);
        ASSERT_EQ(Count("Mover.enter:Zone"), 1);

        // This may destroy the zone or the mover, so the cleanup below finds objects by name and
        // skips those already gone.
        ending.end(zone, mover, world);
        Step(5);
        // Both sides are told, each exactly once, and nothing starts again.
        EXPECT_EQ(Count("Zone.exit:Mover"), 1);
        EXPECT_EQ(Count("Mover.exit:Zone"), 1);
        // Two enters and two exits make four lines; an enter repeated after the ending would make
        // a fifth.
        EXPECT_EQ(ContactRecorder::log.size(), 4u);
        for (const char* name : {"Zone", "Mover"})
            if (GameObject* o = world.Find(name)) world.DestroyImmediate(o);
    }
}

TEST_F(PhysicsTriggerTest, DeactivationEndsThePairAtOnceAndReactivationStartsANewOne) {
    SetUpZone(false);
    MoveInside();
    // The exit must come from this call itself, as no step runs before the next check.
    mover->SetActive(false);
    EXPECT_EQ(Count("Zone.exit:Mover"), 1) << "told right away, before any further step";
    Step(3);
    EXPECT_EQ(Count("Zone.exit:Mover"), 1);

    mover->SetActive(true);
    Step(3);
    // Counts run over the whole test: one enter from before the deactivation and one from after
    // it.
    EXPECT_EQ(Count("Zone.enter:Mover"), 2);
    EXPECT_EQ(Count("Zone.exit:Mover"), 1);
}

TEST_F(PhysicsTriggerTest, TriggerMovedByCodeOntoARestingBodyEnters) {
    SetUpZone(true);
    // The zone now covers 5 to 7 on x, around the mover at 5.5 to 6.5, which itself has not moved.
    zone->transform()->set_position({6, 0.5f, 0});
    Step(2);
    EXPECT_EQ(Count("Zone.enter:Mover"), 1);
    zone->transform()->set_position({20, 0, 0});
    Step(2);
    EXPECT_EQ(Count("Zone.exit:Mover"), 1);
}

TEST_F(PhysicsTriggerTest, CollidersWithoutARigidbodyNeverTriggerEachOther) {
    Box("Zone", Vector3::zero(), {2, 2, 2}, true);
    Box("Wall", {0.5f, 0, 0});
    // The zone overlaps both other boxes, but with no rigidbody in any pair nothing may be
    // reported.
    Box("OtherZone", {-0.5f, 0, 0}, {1, 1, 1}, true);
    Step(5);
    EXPECT_TRUE(ContactRecorder::log.empty());
}

TEST_F(PhysicsTriggerTest, PartOfACompoundBodyTellsItsOwnObjectAndTheBodysObject) {
    zone = Box("Zone", Vector3::zero(), {2, 2, 2}, true);
    GameObject* truck = world.CreateGameObject("Truck");
    // Truck has no collider of its own, so an event it hears can only come through Bed.
    truck->AddComponent<ContactRecorder>();
    truck->transform()->set_position({10, 0, 0});
    Rigidbody* rb = AddBody(truck, false, false);
    GameObject* bed = Box("Bed", {10, 0, 3}, {1, 1, 1});
    bed->transform()->SetParent(truck->transform());
    Step(2);

    // Bed keeps its 3 m offset on z from Truck, so this puts it at the origin, in the middle of
    // the zone.
    truck->transform()->set_position({0, 0, -3});
    Step(3);
    EXPECT_EQ(Count("Bed.enter:Zone"), 1);
    EXPECT_EQ(Count("Truck.enter:Zone"), 1);
    EXPECT_EQ(Count("Zone.enter:Bed"), 1) << "the zone is told which collider came in";
    EXPECT_EQ(bed->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_EQ(bed->transform()->root(), truck->transform());
}

TEST_F(PhysicsTriggerTest, IgnoredLayersNeitherTriggerNorCollideAndUnignoringStartsThePair) {
    constexpr int kVehicles = 8, kZones = 9;
    // This setting belongs to Physics and not to the test's world, so it has to be undone before
    // the test ends.
    Physics::IgnoreLayerCollision(kVehicles, kZones);
    SetUpZone(false);
    zone->layer = kZones;
    mover->layer = kVehicles;
    MoveInside();
    EXPECT_TRUE(ContactRecorder::log.empty());

    Physics::IgnoreLayerCollision(kVehicles, kZones, false);
    Step(2);
    EXPECT_EQ(Count("Zone.enter:Mover"), 1);

    // The layers are given in the other order here: the setting must hold for the pair, whichever
    // comes first.
    Physics::IgnoreLayerCollision(kZones, kVehicles);
    Step(2);
    EXPECT_EQ(Count("Zone.exit:Mover"), 1);
    Physics::IgnoreLayerCollision(kVehicles, kZones, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kZones, kVehicles));
}

TEST_F(PhysicsTriggerTest, ACallbackThatDisablesTheOtherColliderEndsThePairAfterItsEnter) {
    // The zone switches the mover's collider off on entry: the mover must still hear the enter
    // before the exit, and each exactly once.
    SetUpZone(false);
    zone->AddComponent<EntrySwitch>();
    MoveInside();
    const std::vector<std::string> expected = {"Zone.enter:Mover", "Mover.enter:Zone", "Zone.exit:Mover",
                                               "Mover.exit:Zone"};
    // Comparing the whole log checks the order as well as the counts.
    EXPECT_EQ(ContactRecorder::log, expected);
}

// Bullet reports one touching pair as several contact points (and a heightfield as one manifold
// per triangle it meets); the pair must still start and end once.
TEST_F(PhysicsTriggerTest, AShapeTouchingAtManyPointsEntersAndExitsOnce) {
    // The surface height is -10 + 0.5 * 20 = 0, and 33 samples over 64 m give 64 / 32 = 2 m
    // between them.
    Ground(33, {64, 20, 64}, {-32, -10, -32}, 0.5f); // surface at 0 m, samples 2 m apart
    // A slab across four cells settles flat on the ground.
    GameObject* slab = Box("Slab", {0.3f, 0.3f, 0.3f}, {3.6f, 0.5f, 3.6f});
    // The slab's underside starts at 0.3 - 0.25 = 0.05 m, so it drops 5 cm before it rests.
    AddBody(slab);
    Simulate(1.0f);
    EXPECT_EQ(Count("Slab.collide:Ground"), 1);
    EXPECT_GE(slab->GetComponent<ContactRecorder>()->lastCollision.contacts.size(), 2u)
        << "the slab must touch at several points for this case to mean anything";

    // The same footprint as a trigger half sunk into the ground.
    GameObject* pad = Box("Pad", {10.3f, 0.0f, 0.3f}, {3.6f, 0.5f, 3.6f}, true);
    // The pad covers 8.5 to 12.1 on x, clear of the slab, which ends at 2.1.
    AddBody(pad, true, false);
    Step(10);
    EXPECT_EQ(Count("Pad.enter:Ground"), 1);
    EXPECT_EQ(Count("Ground.enter:Pad"), 1);
    // The underside is now at 4.75 m, well above the ground.
    pad->transform()->set_position({10.3f, 5.0f, 0.3f});
    Step(5);
    EXPECT_EQ(Count("Pad.exit:Ground"), 1);
    EXPECT_EQ(Count("Ground.exit:Pad"), 1);
    EXPECT_EQ(Count("Slab.collide:Ground"), 1) << "the resting slab never starts its pair again";
}

} // namespace
} // namespace gw::test
