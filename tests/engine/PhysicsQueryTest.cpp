/*
 * Checks what scene queries report: which collider a ray, a swept sphere or an overlap finds, and
 * what the hit says about it. The tests place objects through the PhysicsScene helpers, run Step
 * so that the physics world takes them in, and then query it through Physics. Layers and moves are
 * applied before a Step, while the trigger switch is a static on Physics that is shared beyond one
 * test. A box is one metre wide unless a size is given, so its faces lie half a metre from its
 * centre.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/MathAssertions.h"
#include "tests/engine/PhysicsTestScene.h"

namespace gw::test {
namespace {

class PhysicsQueryTest : public PhysicsScene {
  protected:
    // The switch is static and outlives the test, so it is put back here, which also covers a test
    // that an ASSERT ends early.
    ~PhysicsQueryTest() override { Physics::queriesHitTriggers = true; }

    GameObject* OnLayer(GameObject* o, int layer) {
        o->layer = layer;
        return o;
    }
};

TEST_F(PhysicsQueryTest, RaycastsSeeOnlyTheLayersInTheirMask) {
    constexpr int kMachines = 8;
    OnLayer(Box("Probe", {0, 0, 3}), 2); // the engine's "ignore raycast" layer
    OnLayer(Box("Near", {0, 0, 5}), 0);
    OnLayer(Box("Far", {0, 0, 10}), kMachines);
    Step(1);
    struct Case {
        const char* name;
        int mask;
        const char* expected; // null: no hit
    };
    // A mask is a set of bits, and layer n is let through by 1 << n. The boxes stand in one line
    // with front faces at 2.5, 4.5 and 9.5 m, and the nearest one whose layer is in the mask is
    // reported: with bit 8 alone, the ray passes Probe and Near and reaches Far.
    const Case cases[] = {
        {"default layers skip ignore-raycast", Physics::DefaultRaycastLayers, "Near"},
        {"all layers", Physics::AllLayers, "Probe"},
        {"machines only", 1 << kMachines, "Far"},
        {"default only", 1 << 0, "Near"},
        {"nothing", 0, nullptr},
        {"a layer nobody is on", 1 << 20, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        }
    }
}

TEST_F(PhysicsQueryTest, RaycastHitCarriesPointNormalDistanceAndTheStruckCollider) {
    GameObject* wall = Box("Wall", {0, 1, 10}, {4, 2, 2});
    Step(1);
    RaycastHit hit;
    // The direction has length 2, yet the distance is expected in metres: the wall's near face is
    // at 10 - 2 / 2 = 9, not 4.5 direction lengths away.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 2}, hit));
    EXPECT_TRUE(VectorNear(hit.point, {0, 1, 9}, 1e-3f));
    EXPECT_TRUE(VectorNear(hit.normal, Vector3::back(), 1e-3f));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_EQ(hit.transform(), wall->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::forward(), 8.5f)) << "the wall is beyond maxDistance";

    world.DestroyImmediate(wall);
    EXPECT_FALSE(hit.collider) << "a kept hit reads as absent once its object is gone";
    // No Step runs after the destroy, so the collider must leave the physics world at once.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::forward()));
}

TEST_F(PhysicsQueryTest, RaycastNamesTheChildColliderOfACompoundBody) {
    GameObject* truck = world.CreateGameObject("Truck");
    AddBody(truck, true);
    GameObject* cab = Box("Cab", {0, 0, 0});
    GameObject* bed = Box("Bed", {4, 0, 0});
    cab->transform()->SetParent(truck->transform());
    bed->transform()->SetParent(truck->transform());
    Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), bed);
    EXPECT_EQ(hit.rigidbody(), truck->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), cab);
    // The last argument names a body to skip. Bed is the one collider under x = 4, since Cab spans
    // -0.5 to 0.5, so without the truck there is nothing to hit.
    EXPECT_FALSE(physics.Raycast({4, 10, 0}, Vector3::down(), hit, 100.0f, Physics::AllLayers, true,
                                 truck->GetComponent<Rigidbody>()))
        << "a body can leave itself out";
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessQueriesLeaveThemOut) {
    Box("Zone", {0, 0, 5}, {2, 2, 2}, true);
    Box("Wall", {0, 0, 10});
    Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
    // The sphere lies inside Zone and far from Wall, so an empty list shows that the switch
    // governs overlaps as well as rays.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.5f).size(), 0u);
}

TEST_F(PhysicsQueryTest, SphereCastStopsWhereTheSphereFirstTouches) {
    Ground(33, {32, 10, 32}, {-16, 0, -16}, 0.2f); // surface at 2 m
    Box("Wall", {0, 2.5f, 6}, {4, 1, 1}, false)->layer = 8;
    Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 9, 0}, 0.5f, Vector3::down(), hit));
    EXPECT_NEAR(hit.distance, 9.0f - 2.0f - 0.5f, 1e-2f);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-2f);
    EXPECT_TRUE(VectorNear(hit.normal, Vector3::up(), 1e-2f));
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");

    // The sphere's underside travels at 2.5 - 0.25 = 2.25 m, clear of the ground at 2 m, so the
    // wall is what stops it, with its near face at 6 - 0.5 = 5.5 m. Once the mask leaves out the
    // wall's layer 8, the cast finds nothing.
    ASSERT_TRUE(Physics::SphereCast({0, 2.5f, 0}, 0.25f, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 5.5f - 0.25f, 1e-2f);
    EXPECT_FALSE(Physics::SphereCast({0, 2.5f, 0}, 0.25f, Vector3::forward(), hit, 100.0f, 1 << 0));
}

TEST_F(PhysicsQueryTest, OverlapSphereListsTouchingCollidersOnceInJoinOrder) {
    GameObject* a = Box("A", {0, 0, 0});
    GameObject* b = Box("B", {1.2f, 0, 0});
    Box("Far", {10, 0, 0});
    GameObject* truck = world.CreateGameObject("Truck");
    // The body is dynamic, so gravity is off to keep it from falling during the step.
    AddBody(truck, false, false);
    GameObject* cab = Box("Cab", {-1.2f, 0, 0});
    cab->transform()->SetParent(truck->transform());
    // The nearest point of this box is (-0.7, 0, 0.5), about 0.86 m from the origin, so the 1 m
    // sphere touches it although its centre is farther out.
    GameObject* bed = Box("Bed", {-1.2f, 0, 1.0f});
    bed->transform()->SetParent(truck->transform());
    b->layer = 8;
    Step(1);
    const std::vector<Collider*> all = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    const std::vector<Collider*> expected = {a->GetComponent<Collider>(), b->GetComponent<Collider>(),
                                             cab->GetComponent<Collider>(), bed->GetComponent<Collider>()};
    EXPECT_EQ(all, expected);
    const std::vector<Collider*> onLayer8 = Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << 8);
    EXPECT_EQ(onLayer8, std::vector<Collider*>{b->GetComponent<Collider>()});
}

} // namespace
// Colliders follow their transforms only when something changed; each kind of change must still
// reach the physics by the next step.
TEST_F(PhysicsQueryTest, StaticAndPartCollidersFollowEveryKindOfMove) {
    struct Case {
        const char* name;
        std::function<void(GameObject& holder, GameObject& box)> move;
        float top; // where a ray from above first meets the box afterwards
    };
    // Each top is the box's centre height plus half its height: scaling the holder by 3 gives 0 +
    // 3 * 0.5 = 1.5, and raising the centre by 1 gives 1 + 0.5 = 1.5.
    const std::vector<Case> cases{
        {"the box itself",
         [](GameObject&, GameObject& b) {
             b.transform()->set_localPosition({0, 1, 0});
         },
         1.5f},
        {"its parent",
         [](GameObject& h, GameObject&) {
             h.transform()->set_position({0, 2, 0});
         },
         2.5f},
        {"the parent's scale",
         [](GameObject& h, GameObject&) {
             h.transform()->set_localScale({1, 3, 1});
         },
         1.5f},
        {"the box's centre",
         [](GameObject&, GameObject& b) {
             b.GetComponent<BoxCollider>()->center = {0, 1, 0};
         },
         1.5f},
    };
    for (const bool onABody : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onABody ? " (part of a kinematic body)" : " (static)"));
            GameObject* holder = world.CreateGameObject("Holder");
            if (onABody) AddBody(holder, true);
            GameObject* box = Box("Box", {0, 0, 0});
            box->transform()->SetParent(holder->transform());
            Step(2);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
            EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
            c.move(*holder, *box);
            Step(1);
            ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
            EXPECT_NEAR(hit.point.y, c.top, 1e-3f);
            Step(2);
            ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
            EXPECT_NEAR(hit.point.y, c.top, 1e-3f) << "and stays there";
            // The next case uses the same spot, where a box left behind would be the first thing
            // its ray meets.
            world.DestroyImmediate(holder);
        }
    }
}

} // namespace gw::test
