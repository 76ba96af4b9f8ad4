#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/terrain/Terrain.h"
#include "game/earthmoving/UpDownGroundT.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/rigs/FreeLookCam.h"
#include "game/rigs/FreeLookCam1.h"
#include "game/shell/GlobalScripts.h"
#include "tests/game/rigs/RigFixture.h"
#include "tests/support/GameplayFixture.h"

namespace gw::test {
namespace {

// The deepest a bucket may reach below the ground its machine stands on: a dig site's depth.
constexpr float kDigDepth = 1.5f;

// The rigs of the shipped gameplay scene driven through the whole travel the scene gives them.
class JointTravelTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        ResetRigFlags();
    }
    void TearDown() override {
        GameplayFixture::TearDown();
        ResetRigFlags();
    }

    void Load(int mission) {
        GlobalScripts::CurrLevelIndex = mission;
        LoadScene("PlayroundView_2022");
        StepFrames(30);
    }

    // The ground the machine stands on: its mission's dig site, flat where it stands.
    float GroundUnder(const std::string& machine) const {
        const Terrain* ground = Find("Control_ManagerView")->GetComponent<UpDownGroundT>()->myTerrain.get();
        const Vector3 at = Find(machine)->transform()->position();
        return ground->GetPosition().y + ground->SampleHeight(at);
    }

    float LowestOf(const std::string& bucket) const {
        return Find(bucket)->GetComponent<BoxCollider>()->bounds().min().y;
    }
};

// Angles far past any stop: one frame of the rig clamps them to the stop.
constexpr float kFar = 1000.0f;

TEST_F(JointTravelTest, NoBucketReachesMoreThanADigDepthIntoTheGround) {
    struct Case {
        int mission;
        const char* machine;
        const char* rig;
        const char* bucket;
        void (Control_Manager_Vorel::*enter)();
    };
    for (const Case& c : {Case{17, "Excavator", "ExcavatorRig", "Excavator/Cab/Boom/Arm/ExcavatorBucket",
                               &Control_Manager_Vorel::OnExcavator},
                          Case{7, "Wheel Loader", "LoaderRig", "Wheel Loader/LiftArm/LoaderBucket",
                               &Control_Manager_Vorel::OnLoader}}) {
        SCOPED_TRACE(c.machine);
        Load(c.mission);
        (Control_Manager_Vorel::instance->*c.enter)();
        StepFrames(2);
        GameObject* rigObject = Find(c.rig);
        ASSERT_TRUE(rigObject->activeInHierarchy());
        auto* joints = rigObject->GetComponent<FreeLookCam1>();
        auto* boom = rigObject->GetComponent<FreeLookCam>();
        const float ground = GroundUnder(c.machine);
        float deepest = 1e9f;
        // Every corner of the main joints' travel, the bucket swept through all of its own.
        for (float boomEnd : {-kFar, kFar}) {
            for (float armEnd : {-kFar, kFar}) {
                for (int step = 0; step <= 20; ++step) {
                    if (boom) boom->m_TiltAngle = boomEnd;
                    joints->m_TiltAngle = armEnd;
                    joints->TiltAngle1 = -kFar + step * (2 * kFar / 20);
                    StepFrames(1);
                    deepest = std::min(deepest, LowestOf(c.bucket));
                }
            }
        }
        EXPECT_GE(deepest, ground - kDigDepth);
        EXPECT_LT(deepest, ground) << "the bucket still reaches into the ground to dig";
    }
}

TEST_F(JointTravelTest, TheLoweredBedRestsOnTheChassisWithItsTailgateClosed) {
    Load(18);
    Control_Manager_Vorel::instance->OnTruck();
    auto* bed = Find("TruckRig")->GetComponent<FreeLookCam1>();
    ASSERT_NE(bed, nullptr);
    // Tipped, then lowered far past the rest.
    bed->m_TiltAngle = -kFar;
    StepFrames(2);
    EXPECT_EQ(bed->m_TiltAngle, -45.0f);
    bed->m_TiltAngle = kFar;
    StepFrames(2);
    EXPECT_EQ(bed->m_TiltAngle, 0.0f);
    EXPECT_EQ(bed->TiltAngle1, 0.0f) << "the tailgate closed with the bed";
    EXPECT_TRUE(GlobalScripts::TruckfullAngle);

    const Transform* box = Find("Truck/BedPivot/BedBox")->transform();
    const Transform* chassis = Find("Truck/Chassis")->transform();
    // The bed's floor, front and tail, against the chassis top. The rig sets the bed's world
    // pitch, so a truck settled a little nose-down on its springs leaves a centimetre either way.
    for (float along : {-0.5f, 0.5f})
        EXPECT_NEAR(chassis->InverseTransformPoint(box->TransformPoint({0, -0.5f, along})).y *
                        chassis->localScale().y,
                    0.5f * chassis->localScale().y, 0.02f)
            << (along < 0 ? "tail" : "front") << " of the bed on the rails, not above or in them";
}

} // namespace
} // namespace gw::test
