/*
 * Builds small scenes in code and checks what the side-mode components do to them: icon choosers,
 * three trigger zones, a timed destroyer and a mesh that breaks into shards. A test attaches a
 * component, fills in its public fields before the first step so that start-up code finds them,
 * then moves objects or lets time pass. Results are read from active flags, positions, destroyed
 * objects and counts of log lines. Those counts add up over a test until the log is cleared, so
 * later expectations include the earlier lines.
 */
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshMaterials.h"
#include "game/sidemodes/DestroyByTime.h"
#include "game/sidemodes/ExplodeMesh.h"
#include "game/sidemodes/Spawncontrol.h"
#include "game/sidemodes/safezone.h"
#include "game/sidemodes/triggerattack.h"
#include "game/sidemodes/weapontoggler.h"
#include "game/sidemodes/weapontoggler1.h"
#include "tests/game/sidemodes/CombatFixture.h"

namespace gw::test {
namespace {

using SceneComponentsTest = CombatFixture;

std::vector<Ref<GameObject>> Icons(World& world, int n) {
    std::vector<Ref<GameObject>> icons;
    for (int k = 0; k < n; ++k)
        icons.push_back(world.CreateGameObject("Icon" + std::to_string(k)));
    return icons;
}

// Returns a pointer to the index inside the component itself, so a test can read and overwrite it
// without knowing which of the two chooser types it has. The pointer is good only as long as the
// component lives.
template <class Toggler> int* AddToggler(GameObject* o, const std::vector<Ref<GameObject>>& icons) {
    auto* t = o->AddComponent<Toggler>();
    t->icons = icons;
    return &t->i;
}

// Both instantiations have the same signature, which lets the test pick one as a function pointer
// in a conditional expression.
template <class Toggler> void Arrow(GameObject* o, bool forward) {
    auto* t = o->GetComponent<Toggler>();
    forward ? t->arrowforward() : t->arrowbackward();
}

// Gives the position of the single active icon, -1 when none is active and 99 when more than one
// is. With icons 1 and 2 active the value goes from -1 to 1 to 99, so a chooser that forgets to
// hide an icon cannot match an expected index.
int Shown(const std::vector<Ref<GameObject>>& icons) {
    int shown = -1;
    for (size_t k = 0; k < icons.size(); ++k)
        if (icons[k]->activeSelf()) shown = shown < 0 ? static_cast<int>(k) : 99;
    return shown;
}

// The icon count also selects the class under test: four icons mean weapontoggler1, three mean
// weapontoggler. The cases cover a wrap at both ends and a plain move for each class, for example
// 3 forward to 0 and 0 backward to 3 with four icons.
TEST_F(SceneComponentsTest, TheWeaponArrowsWrapRoundTheirIcons) {
    struct Case {
        int icons;
        int from;
        bool forward;
        int to;
    };
    for (const Case c : {Case{4, 3, true, 0}, Case{4, 0, false, 3}, Case{4, 1, true, 2}, Case{3, 2, true, 0},
                         Case{3, 0, false, 2}, Case{3, 2, false, 1}}) {
        // The first and fourth case both end on 0, so a log kept between cases would hold "i = 0"
        // twice and break the count of one.
        log.clear();
        auto icons = Icons(world, c.icons);
        GameObject* o = world.CreateGameObject("Chooser");
        int* index =
            c.icons == 4 ? AddToggler<weapontoggler1>(o, icons) : AddToggler<weapontoggler>(o, icons);
        // The start-up code runs in this step and shows icon 0, which must happen before the index
        // is overwritten below.
        Step();
        EXPECT_EQ(Shown(icons), 0) << "the chooser opens on the first icon";
        *index = c.from;
        (c.icons == 4 ? Arrow<weapontoggler1> : Arrow<weapontoggler>)(o, c.forward);
        EXPECT_EQ(*index, c.to) << c.icons << " icons from " << c.from;
        EXPECT_EQ(Logged("i = " + std::to_string(c.to)), 1);
        // Writing the index directly leaves icon 0 active. In the case from 1 to 2 the arrow must
        // therefore switch off icon 0 as well, not just the icon at the old index, or Shown
        // returns 99.
        EXPECT_EQ(Shown(icons), c.to);
        // Removed at once rather than left for a later frame, so the next case does not share the
        // world with this chooser and its icons.
        world.DestroyImmediate(o);
        for (auto& icon : icons)
            world.DestroyImmediate(icon.get());
    }
}

// A trigger zone and a walker (a kinematic capsule-like box) that can be moved through it.
struct Zone {
    GameObject* zone;
    GameObject* walker;
};

// The trigger box is 4 wide, so it reaches 2 units from its centre on each axis. The walker waits
// at x = 20, well outside, and enters when a test puts it at the origin. Being kinematic and
// without gravity, it moves only when its transform is set.
Zone MakeZone(World& world, const std::string& walkerTag, const std::string& walkerName = "Walker") {
    GameObject* zone = world.CreateGameObject("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 4};
    GameObject* walker = world.CreateGameObject(walkerName);
    walker->tag = walkerTag;
    walker->transform()->set_position({20, 0, 0});
    walker->AddComponent<BoxCollider>();
    auto* rb = walker->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    return {zone, walker};
}

TEST_F(SceneComponentsTest, TheFireZoneBurnsWhileThePlayerIsInside) {
    Zone z = MakeZone(world, "Player");
    GameObject* fire = world.CreateGameObject("Flames");
    fire->SetActive(false);
    z.zone->AddComponent<triggerattack>()->fireset = fire;
    // Steps with the walker still outside come first, so that the move to the origin is seen as an
    // entry.
    Step(2);
    z.walker->transform()->set_position(Vector3::zero());
    Step(3);
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_EQ(Logged("Walker"), 2) << "an entering player is named twice";
    z.walker->transform()->set_position({20, 0, 0});
    Step(3);
    EXPECT_FALSE(fire->activeSelf());
    // The count runs on from the entry: two lines on the way in plus one on the way out.
    EXPECT_EQ(Logged("Walker"), 3);
}

// Both bodies enter the same zone, but only the one tagged Asteroid is destroyed. The ship's name
// is logged once and it stays active, while the rock's name appears three times.
TEST_F(SceneComponentsTest, TheSafeZoneTakesAsteroidsOnly) {
    Zone rock = MakeZone(world, "Asteroid", "Rock");
    rock.zone->AddComponent<safezone>();
    GameObject* ship = world.CreateGameObject("Ship");
    ship->AddComponent<BoxCollider>();
    ship->AddComponent<Rigidbody>()->isKinematic = true;
    ship->transform()->set_position({-20, 0, 0});
    // The reference reads as empty once its object is destroyed. The raw walker pointer cannot
    // tell, so it is not used after the steps that remove the rock.
    Ref<GameObject> watched = rock.walker;
    Step(2);
    rock.walker->transform()->set_position(Vector3::zero());
    ship->transform()->set_position({0, 0, 1});
    Step(3);
    EXPECT_FALSE(watched);
    EXPECT_EQ(Logged("Rock"), 3);
    EXPECT_EQ(Logged("Ship"), 1);
    EXPECT_TRUE(ship->activeSelf());
}

TEST_F(SceneComponentsTest, TheSpawnerFollowsThePlayerOutOfTheZone) {
    Zone z = MakeZone(world, "Player");
    GameObject* spawner = world.CreateGameObject("Spawner");
    auto* control = z.zone->AddComponent<Spawncontrol>();
    // Both links are set before the first step because the spawner is placed on the player at
    // start-up.
    control->SpawnObj = spawner;
    control->Player = z.walker;
    Step(2);
    EXPECT_EQ(spawner->transform()->position(), Vector3(20, 0, 0)) << "placed on the player at the start";
    z.walker->transform()->set_position(Vector3::zero());
    Step(3);
    EXPECT_EQ(Logged("Spawner ON"), 1);
    z.walker->transform()->SetPositionAndRotation({-30, 0, 5}, Quaternion::Euler(0, 90, 0));
    Step(3);
    EXPECT_EQ(Logged("Spawner off"), 1);
    // The walker leaves on the other side from where it began, so this position can only come from
    // the exit and not from the placement at the start.
    EXPECT_EQ(spawner->transform()->position(), Vector3(-30, 0, 5));
}

TEST_F(SceneComponentsTest, DestroyByTimeRemovesItsObjectAfterItsLifetime) {
    GameObject* o = world.CreateGameObject("Spark");
    o->AddComponent<DestroyByTime>()->lifetime = 1.0f;
    Ref<GameObject> watched = o;
    // The two checks fall at 0.95 s and about 1.05 s, either side of the 1 s lifetime, with enough
    // margin that the frame length does not decide the result.
    Run(0.95);
    EXPECT_TRUE(watched);
    Run(0.1);
    EXPECT_FALSE(watched);
}

TEST_F(SceneComponentsTest, AnExplodingMeshBecomesOneTwoSidedShardPerTriangle) {
    GameObject* rock = world.CreateGameObject("Rock");
    rock->transform()->set_position({1, 2, 3});
    rock->transform()->set_localScale({2, 5, 5});
    auto* filter = rock->AddComponent<MeshFilter>();
    filter->mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    filter->mesh.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    filter->mesh.uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Two submeshes with two triangles and one triangle give three shards. The second list also
    // shows that a shard takes the material with the same index as its submesh.
    filter->mesh.subMeshes = {{0, 1, 2, 0, 2, 3}, {1, 3, 2}};
    auto* looks = rock->AddComponent<MeshMaterials>();
    looks->materials.resize(2);
    looks->materials[0].name = "A";
    looks->materials[1].name = "B";
    // Added last, when the mesh and materials it breaks up are already in place. The next step
    // replaces the rock with its shards.
    rock->AddComponent<ExplodeMesh>();
    Ref<GameObject> watched = rock;
    Step();
    EXPECT_FALSE(watched);
    std::vector<std::string> names;
    std::vector<std::string> materials;
    for (const auto& o : world.objects()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Objects already destroyed may still be in the list and are passed over.
        if (!o->alive() || o->destroyed() || o->name.rfind("Tri", 0) != 0) continue;
        names.push_back(o->name);
        const Mesh& shard = o->GetComponent<MeshFilter>()->mesh;
        // The same three vertices are listed in both winding orders, which makes the shard visible
        // from either side.
        EXPECT_EQ(shard.subMeshes, (std::vector<std::vector<int>>{{0, 1, 2, 2, 1, 0}}));
        EXPECT_EQ(shard.vertices.size(), 3u);
        EXPECT_EQ(o->transform()->position(), Vector3(1, 2, 3));
        EXPECT_FALSE(o->GetComponent<Rigidbody>()->useGravity);
        materials.push_back(o->GetComponent<MeshMaterials>()->materials[0].name);
    }
    // Numbering restarts for each submesh, so Tri0 occurs twice. Tri1 occurs once, which is why
    // the checks below look that one up by name.
    EXPECT_EQ(names, (std::vector<std::string>{"Tri0", "Tri1", "Tri0"}));
    EXPECT_EQ(materials, (std::vector<std::string>{"A", "A", "B"}));
    // Vertices take the source's x scale.
    const GameObject* second = world.Find("Tri1");
    ASSERT_NE(second, nullptr);
    // Tri1 comes from indices 0, 2, 3, so its last vertex is source vertex (0, 0, 1). Times the x
    // scale of 2 that gives z = 2; the z scale would have given 5.
    EXPECT_EQ(second->GetComponent<MeshFilter>()->mesh.vertices[2], Vector3(0, 0, 2));
    Step();
    EXPECT_GT(second->GetComponent<Rigidbody>()->velocity().sqrMagnitude(), 0.0f) << "thrown by the blast";
    // Just over a second later the shards must have removed themselves.
    Run(1.05);
    long shardsLeft = 0;
    for (const auto& o : world.objects())
        if (o->alive() && !o->destroyed() && o->name.rfind("Tri", 0) == 0) ++shardsLeft;
    EXPECT_EQ(shardsLeft, 0);
}

} // namespace
} // namespace gw::test
