/*
 * Builds a small digging site in code and gives tests the means to play a bucket and truck against
 * the UpDownGroundT component. A test calls Build with a mission, which creates the terrains,
 * truck, bucket, camera and managers, wires them into the keeper and runs one frame. FillBucket
 * and Tip then raise the GlobalScripts flags for a single frame, and the keeper's answer is read
 * from the objects, the height and texture maps or the log. Those flags and the two manager
 * instances are static, so they are cleared around every test. The flag reset is a free function,
 * so other fixtures can use it too.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/terrain/FloatArray2D.h"
#include "engine/terrain/FloatArray3D.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/earthmoving/UpDownGroundT.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/level/Manager_Vorel.h"
#include "game/shell/GlobalScripts.h"
#include "kits/vehicle/ChaseCamera.h"
#include "kits/vehicle/ShowcaseCamera.h"
#include "tests/support/WorldTestBase.h"

namespace gw::test {

// The game state flags this component reads and writes, at a fresh game's values.
inline void ResetDiggingFlags() {
    using G = GlobalScripts;
    // Only a starting value for this fixture: Build writes the test's own mission over it.
    G::CurrLevelIndex = 43;
    G::RequiredAngleFill = G::RequiredAngleEmpty = false;
    G::bucketfilled = false;
    // Empty and filled are two separate flags, for the bucket as for the truck, and each pair has
    // to be reset to opposite values.
    G::bucketEmpty = true;
    G::bucketMoved = G::bucketinGround = G::bucketinTruck = G::LoaderbucketinGround = false;
    G::TruckisFull = false;
    G::TruckisEmpty = true;
    G::TruckEmptyAngle = G::SuccessCondition = G::SuccessConditionforSnow = false;
    G::BucketAudioFilling = G::BucketAudioEmpting = G::TruckAudioEmpting = false;
}

// A digging site built in code, without physics: the tests raise the bucket and truck flags
// themselves, as the bucket triggers and rigs would. The director carries the keeper; the
// scene's own terrain and five mission terrains (33 x 33 heights over 32 m, 8 x 8 texture cells
// of two layers) each start from authored maps of their own; the truck has its piles, the five
// bed poses, the four ground poses, the labels and effects; the bucket its two mud heaps.
class LoadingSite : public WorldTestBase {
  protected:
    // 33 samples over 32 m leave 32 gaps, so neighbouring heights stand 1 m apart.
    static constexpr int kResolution = 33;
    static constexpr int kAlphamap = 8;

    // Nothing is built here. A test has to call Build first, and the pointers below are null until
    // then.
    void SetUp() override { ResetDiggingFlags(); }
    void TearDown() override {
        // The managers live in this world, so their static instances would dangle once it is
        // emptied; they are nulled right after.
        world.DestroyAll();
        Control_Manager_Vorel::instance = nullptr;
        Manager_Vorel::instance = nullptr;
        ResetDiggingFlags();
    }

    // Builds the site for a mission and runs its first frame.
    void Build(int mission) {
        // Set before the keeper exists, and everything else is wired before Frames(1), so that its
        // first frame finds the mission and a complete site.
        GlobalScripts::CurrLevelIndex = mission;
        director = world.CreateGameObject("Director");
        keeper = director->AddComponent<UpDownGroundT>();
        // The scene's ground gets seed 0 and is shown; the five mission terrains get seeds 1 to 5
        // and start hidden.
        ground = MakeTerrain("Ground", 0, true);
        keeper->myTerrain = ground;
        for (int i = 0; i < 5; ++i)
            keeper->Terrain.push_back(MakeTerrain("MissionTerrain" + std::to_string(i), i + 1, false));
        MakeTruck();
        MakeBucket();
        MakeCameraAndManagers();
        Frames(1);
    }

    Terrain* MakeTerrain(const std::string& name, int seed, bool active) {
        GameObject* o = world.CreateGameObject(name);
        o->SetActive(active);
        // The corner sits at -16 on both axes, which centres the 32 m square on the world's
        // origin. Terrain-local x and z are therefore the world values plus 16.
        o->transform()->set_position({-16.0f, 0.0f, -16.0f});
        Terrain* t = o->AddComponent<Terrain>();
        t->terrainData =
            std::make_shared<TerrainData>(kResolution, Vector3{32.0f, 20.0f, 32.0f}, kAlphamap, 2);
        // A slope that differs in every cell between two seeds, so a mixed-up terrain shows. Seed
        // 2 at x 10, z 13 gives 0.4 + 0.012 + 0.0065 = 0.4185, which is 8.37 m of the 20 m height.
        FloatArray2D heights(kResolution, kResolution);
        for (int z = 0; z < kResolution; ++z)
            for (int x = 0; x < kResolution; ++x)
                heights(z, x) = 0.4f + 0.001f * float(seed + x) + 0.0005f * float(z);
        t->terrainData->SetHeights(0, 0, heights);
        FloatArray3D layers(kAlphamap, kAlphamap, 2);
        for (int z = 0; z < kAlphamap; ++z)
            for (int x = 0; x < kAlphamap; ++x) {
                // The second layer cycles through 0, 0.5 and 1, and the first takes the rest, so
                // each cell adds up to one. Seed 1 at x 4, z 3 gives 8 % 3 = 2, hence weights 0
                // and 1.
                layers(z, x, 1) = float((x + z + seed) % 3) / 2.0f;
                layers(z, x, 0) = 1.0f - layers(z, x, 1);
            }
        t->terrainData->SetAlphamaps(0, 0, layers);
        return t;
    }

    GameObject* Child(GameObject* parent, const std::string& name, Vector3 position = {},
                      Vector3 scale = Vector3::one(), bool active = true) {
        GameObject* o = world.CreateGameObject(name, parent->transform());
        // The position is in world space although the object has a parent, so the default lands at
        // the world's origin and not at the parent. The scale is local.
        o->transform()->set_position(position);
        o->transform()->set_localScale(scale);
        o->SetActive(active);
        return o;
    }

    // Needs the keeper to exist, as the parts are handed to it while they are made.
    void MakeTruck() {
        truck = world.CreateGameObject("Truck");
        truck->transform()->set_position({7.5f, 10.0f, 3.0f});
        GameObject* bed = Child(truck, "Bed", {7.5f, 11.5f, -0.2f});
        // Every bed pose has its own place and scale, so AtPose can tell them apart. Pose 2 stands
        // at (7.5, 12.2, 2) with scale (3, 0.5, 4).
        for (int i = 0; i < 5; ++i)
            keeper->MudPosition.push_back(Child(bed, "MudPosition" + std::to_string(i),
                                                {7.5f, 12.0f + 0.1f * float(i), float(i)},
                                                {1.0f + float(i), 0.5f, 2.0f + float(i)})
                                              ->transform());
        keeper->MudOBJ = Child(bed, "MudOBJ", {}, Vector3::one(), false);
        keeper->MudOBJ1 = Child(bed, "MudOBJ1", {}, Vector3::one(), false);
        keeper->TruckCol = Child(bed, "LoadVolume");
        // Only the label with index 1 starts visible, so a change of label can be seen.
        for (int i = 0; i < 5; ++i)
            keeper->FilledText.push_back(
                Child(truck, "FilledText" + std::to_string(i), {}, Vector3::one(), i == 1)->transform());
        keeper->particals = {Child(bed, "Dust17", {}, Vector3::one(), false),
                             Child(bed, "Dust21", {}, Vector3::one(), false)};
        for (int i = 0; i < 4; ++i)
            keeper->OutsideMudPosition.push_back(Child(truck, "OutsideMudPosition" + std::to_string(i),
                                                       {7.5f, 10.2f, -2.0f - float(i)},
                                                       {1.0f + float(i), 1.0f + float(i), 1.0f + float(i)})
                                                     ->transform());
        // This pile starts active, unlike its partner on the next line and the piles in the bed.
        keeper->OutsideMudOBj = Child(truck, "OutsideMudOBj");
        keeper->OutsideMudOBj1 = Child(truck, "OutsideMudOBj1", {}, Vector3::one(), false);
        keeper->TruckEmptyParticals = Child(truck, "TruckEmptyDust", {}, Vector3::one(), false);
        keeper->TruckEmptyParticals1 = Child(truck, "TruckEmptyDust18", {}, Vector3::one(), false);
    }

    void MakeBucket() {
        GameObject* bucket = world.CreateGameObject("Bucket");
        keeper->BucketMud = Child(bucket, "BucketMud", {}, Vector3::one(), false);
        keeper->BucketMud1 = Child(bucket, "BucketMud1", {}, Vector3::one(), false);
        // Terrain-local (10.6, 12.9): height cell (10, 13), window origin (8, 11).
        digPoint = world.CreateGameObject("DigPoint")->transform();
        // Adding 16 gives the local point. 10.6 / 32 * 33 = 10.93 truncates to 10 and 12.9 / 32 *
        // 33 = 13.3 to 13; the window begins two cells before that on each axis.
        digPoint->set_position({-5.4f, 11.0f, -3.1f});
        keeper->Diggerposition = digPoint;
        loaderDigPoint = world.CreateGameObject("LoaderDigPoint")->transform();
        // Local (16, 16), which gives 16.5 and so cell 16, the middle of the 33. It lies well away
        // from the digger's cell, so the two digs can be told apart.
        loaderDigPoint->set_position({0.0f, 10.0f, 0.0f});
        keeper->diggerPosition1 = loaderDigPoint;
    }

    // The director's camera and the outcome manager, known through their instances only; their
    // own start-up is not part of these cases.
    void MakeCameraAndManagers() {
        GameObject* camera = world.CreateGameObject("Camera");
        chase = camera->AddComponent<ChaseCamera>();
        showcase = camera->AddComponent<ShowcaseCamera>();
        // The chase camera starts in charge, so a switch to the showcase camera is visible to a
        // test.
        showcase->set_enabled(false);
        chase->target = truck->transform();
        GameObject* managers = world.CreateGameObject("Managers");
        // Has to come before the components are added; on an active object their own start-up
        // could run.
        managers->SetActive(false);
        auto* levelDirector = managers->AddComponent<Control_Manager_Vorel>();
        levelDirector->VKTCmara = camera;
        // Set by hand, because the managers' start-up is kept from running on the inactive object.
        Control_Manager_Vorel::instance = levelDirector;
        Manager_Vorel::instance = managers->AddComponent<Manager_Vorel>();
    }

    void Frames(int n) { StepFrames(n); }
    void Seconds(double s) { StepSeconds(s); }

    // The bucket curls at the filling angle inside the ground for one frame.
    void FillBucket() {
        GlobalScripts::bucketinGround = GlobalScripts::bucketMoved = GlobalScripts::RequiredAngleFill = true;
        Frames(1);
        // bucketMoved stays raised after the fill; Tip is the helper that lowers it.
        GlobalScripts::bucketinGround = GlobalScripts::RequiredAngleFill = false;
    }
    // The filled bucket tips at the emptying angle, somewhere, for one frame.
    void Tip(bool inTruck, bool inGround = false) {
        // With both arguments false the load goes neither into the truck nor into the ground. The
        // filled and empty flags are not touched here, so what they show afterwards is the
        // keeper's doing.
        GlobalScripts::bucketinTruck = inTruck;
        GlobalScripts::bucketinGround = inGround;
        GlobalScripts::bucketMoved = GlobalScripts::RequiredAngleEmpty = true;
        Frames(1);
        GlobalScripts::bucketinTruck = GlobalScripts::bucketinGround = false;
        GlobalScripts::bucketMoved = GlobalScripts::RequiredAngleEmpty = false;
    }

    // Gives the first line that matches in full. A missing line gives log.size(), which compares
    // as later than any line present, so a test of order should also check that the line exists.
    size_t LogIndex(std::string_view line) const {
        return static_cast<size_t>(std::find(log.begin(), log.end(), line) - log.begin());
    }

    static FloatArray2D AllHeights(const Terrain* t) {
        const int n = t->terrainData->heightmapResolution();
        return t->terrainData->GetHeights(0, 0, n, n);
    }
    static FloatArray3D AllLayers(const Terrain* t) {
        const int n = t->terrainData->alphamapResolution();
        return t->terrainData->GetAlphamaps(0, 0, n, n);
    }
    static bool Same(const FloatArray2D& a, const FloatArray2D& b) {
        // The shapes are compared first, so std::equal never runs past the end of b. Values must
        // match exactly, without tolerance.
        return a.rows() == b.rows() && a.columns() == b.columns() &&
               std::equal(a.data(), a.data() + size_t(a.rows()) * size_t(a.columns()), b.data());
    }
    static bool Same(const FloatArray3D& a, const FloatArray3D& b) {
        const size_t n = size_t(a.rows()) * size_t(a.columns()) * size_t(a.layers());
        return a.rows() == b.rows() && a.columns() == b.columns() && a.layers() == b.layers() &&
               std::equal(a.data(), a.data() + n, b.data());
    }
    // Whether a pile stands at a marker's pose: its world position and its own scale.
    static bool AtPose(const Ref<GameObject>& pile, const Ref<Transform>& marker) {
        // Rotation is not compared. The position may be off by a tenth of a millimetre, the scale
        // by far less.
        return Vector3::Distance(pile->transform()->position(), marker->position()) < 1e-4f &&
               Vector3::Distance(pile->transform()->localScale(), marker->localScale()) < 1e-6f;
    }

    // Filled in by Build and owned by the world, so none of these may be used after DestroyAll.
    GameObject* director = nullptr;
    UpDownGroundT* keeper = nullptr;
    Terrain* ground = nullptr;
    GameObject* truck = nullptr;
    Transform* digPoint = nullptr;
    Transform* loaderDigPoint = nullptr;
    ChaseCamera* chase = nullptr;
    ShowcaseCamera* showcase = nullptr;
};

} // namespace gw::test
