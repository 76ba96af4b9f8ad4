/*
 * Drives a forklift through picking up a load, raising it, and setting it down again, checking
 * state after small numbers of simulated steps. The fixture builds the vehicle and its screen
 * controls; a test adds the bays it needs, teleports the forklift or holds a key, and runs frames
 * so that components and physics contacts react. Contacts depend on position and tag together: the
 * cab works the camera bays, the fork tips work the load zones. Key state outlives a single call,
 * so the order of press, frames and release decides what the components see.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/hauling/Camswitch.h"
#include "game/hauling/Camswitchfinal.h"
#include "game/hauling/ForkController.h"
#include "game/hauling/ForkLifterFinal.h"
#include "game/hauling/ForkLifterPickups.h"
#include "kits/controls/OnScreenControls.h"
#include "tests/game/level/GoalFixture.h"

namespace gw {
namespace {

// The forklift as the gameplay scene builds it: mast, carriage riding on it, forks on the
// carriage; the driving camera and controls; a pick-up bay with its load zone and a drop-off bay
// with its drop zone, each with a close-up camera. Contacts come from a physics world, so a
// disabled collider really stops a bay from acting again.
class ForkliftTest : public test::GoalFixture {
  protected:
    ForkliftTest() {
        forklift = Object("forklifter");
        body = forklift->AddComponent<Rigidbody>();
        body->isKinematic = true; // moved by the test, not by gravity
        // The "Player" tag is what the bays react to. The box is 2.4 long, so at heading 90 the
        // cab covers 1.2 either side of the forklift's x.
        cab = Sensor("ForkliftCab", "Player", forklift->transform(), {1.2f, 1.6f, 2.4f});
        GameObject* mast = Object("Mast", "Untagged", forklift->transform());
        mast->transform()->set_localPosition({0, 0.3f, 1.35f});
        carriage = Object("Carriage", "Untagged", mast->transform());
        carriage->transform()->set_localPosition({0, 0.2f, 0.12f});
        forks = Object("Forks", "Untagged", carriage->transform());
        forks->transform()->set_localPosition({-0.366f, 0.05f, 0.6f});
        tips = Sensor("ForkTips", "Pickup", forks->transform(), {0.8f, 0.12f, 0.6f});
        // The x offset cancels the forks' -0.366, centring the tips on the forklift. Ahead of it
        // they sit at 1.35 + 0.12 + 0.6 + 0.4 = 2.47, and with a half depth of 0.3 they reach
        // 2.77. The zone positions in the bay helpers depend on these sums.
        tips->transform()->set_localPosition({0.366f, 0, 0.4f});
        // The load is a child of the forks, so it follows them without any code moving it; picking
        // up and setting down only show or hide it.
        load = Hidden("PalletOnForks", forks->transform());

        lift = forklift->AddComponent<ForkController>();
        lift->fork = forks->transform();
        // The controller's mast is the carriage, not the object named "Mast", which stays still.
        // CarriageY() therefore reads the height that this field drives.
        lift->mast = carriage->transform();
        lift->forklifters_ = carriage;
        lift->speedTranslate = 0.5f;
        // These limits are local positions. The two minimums equal the starting positions set
        // above, so each test begins with the lift fully lowered unless it moves the parts itself.
        lift->minY = {-0.366f, 0.05f, 0.6f};
        lift->maxY = {-0.366f, 0.6f, 0.6f};
        lift->minYmast = {0, 0.2f, 0.12f};
        lift->maxYmast = {0, 1.2f, 0.12f};

        drivingCamera = Object("VKTCmara");
        drivingCamera->AddComponent<Camera>();
        drivingControls = Object("VKTCanvas");
        liftControls = Hidden("ForkliftControls");
        raiseHint = Hidden("RaiseHint");
        lowerHint = Hidden("LowerHint");
        lowerLit = Object("LowerButton");
        lowerIdle = Hidden("LowerButtonIdle");
        raiseLit = Object("RaiseButton");
        raiseIdle = Hidden("RaiseButtonIdle");
    }
    // Keys are set through static calls and would stay down into the next test. PickUpAndLift()
    // leaves UP held, and a failed ASSERT can skip a release, so the reset belongs here.
    ~ForkliftTest() override { Input::Reset(); }

    GameObject* Hidden(const std::string& name, Transform* parent = nullptr) {
        GameObject* o = Object(name, "Untagged", parent);
        o->SetActive(false);
        return o;
    }
    // The box gets its own kinematic body, so it stays where its parent carries it instead of
    // falling. As a trigger it reports contact without pushing anything.
    GameObject* Sensor(const std::string& name, const std::string& tag, Transform* parent, Vector3 size) {
        GameObject* o = Object(name, tag, parent);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        o->AddComponent<Rigidbody>()->isKinematic = true;
        return o;
    }
    GameObject* Volume(const std::string& name, Vector3 at, Vector3 size) {
        GameObject* o = Object(name);
        // The quarter turn swaps the footprint: size.z runs along world x and size.x along world
        // z. A bay of size {3, 2.4, 2} at x = 10 thus covers x from 9 to 11.
        o->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, 90, 0));
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return o;
    }

    // The pick-up bay at x = 10 facing +x with the load 3.6 m beyond it.
    void PickupBay() {
        // Created active, yet the tests expect it off once a frame has run before the bay is
        // entered. Run that frame before checking the camera.
        pickupCam = Object("PickupCloseUp");
        pickupCam->AddComponent<Camera>();
        bay = Volume("PickupBay", {10, 0, 0}, {3, 2.4f, 2})->AddComponent<Camswitch>();
        bay->cam = pickupCam;
        bay->vktcamera = drivingCamera;
        bay->player = forklift;
        destination = Hidden("DropOffMarker");
        // Covers x from 13.0 to 14.2. With the forklift snapped to x = 10 the tips end at 12.77,
        // short of the zone; at 10.6 they end at 13.37, inside it. Moving the bay, zone or forks
        // must keep both results.
        zone = Volume("PickupZone", {13.6f, 1.0f, 0}, {1.4f, 2, 1.2f})->AddComponent<ForkLifterPickups>();
        zone->sack = load;
        zone->forklifter = forklift;
        zone->vkt_canvas = drivingControls;
        zone->Forklifter_controls = liftControls;
        zone->finaldest = destination;
        zone->upperhand = raiseHint;
        zone->down_Button1 = lowerLit;
        zone->down_button2 = lowerIdle;
    }

    // The drop-off bay at x = -10 facing +x with its low drop zone 2.6 m beyond it.
    void DropBay() {
        dropCam = Object("DropCloseUp");
        dropCam->AddComponent<Camera>();
        setDown = Hidden("PalletSetDown");
        delivered = Hidden("DeliveredBay");
        // Covers heights 0.2 to 0.7, low enough for raised forks to pass over. Its x range, -8.1
        // to -6.7, already contains the tips when the forklift stands at -10, so height alone
        // decides when the load arrives.
        dropZone = Volume("DropZone", {-7.4f, 0.45f, 0}, {1.4f, 0.5f, 1.4f})->AddComponent<ForkLifterFinal>();
        // Here sack is the pallet left on the ground and sack1 the one on the forks, whereas in
        // the pick-up zone sack is the one on the forks.
        dropZone->sack = setDown;
        dropZone->sack1 = load;
        dropZone->forklifter = forklift;
        dropZone->vkt_canvas = drivingControls;
        dropZone->Forklifter_controls = liftControls;
        dropZone->finalpoint = delivered;
        dropZone->lowerhand = lowerHint;
        dropZone->downbutton1 = lowerLit;
        dropZone->downbutton2 = lowerIdle;
        dropZone->upbutton1 = raiseLit;
        dropZone->upbutton2 = raiseIdle;
        // The bay is handed only the cameras and the forklift. The controls, hints and button
        // images that change on entry are wired to the drop zone above.
        dropBay = Volume("DropOffBay", {-10, 0, 0}, {3, 2.4f, 2})->AddComponent<Camswitchfinal>();
        dropBay->cam = dropCam;
        dropBay->vktcamera = drivingCamera;
        dropBay->player = forklift;
    }

    // This is a jump, so nothing between the old and new place is touched. The single frame lets
    // contacts fire, and a bay may snap the forklift during it, so the position afterwards need
    // not be the one passed in.
    void PlaceForklift(Vector3 at, float heading = 90.0f) {
        forklift->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
        Frames(1);
    }
    // No frame runs after the release, so components learn of it only when the caller next runs
    // one.
    void Hold(int key, int frames) {
        OnScreenControls::SetKey(key, true);
        Frames(frames);
        OnScreenControls::SetKey(key, false);
    }
    // Puts the load on the forks at the pick-up zone and holds UP until the carriage is clear;
    // UP stays held.
    void PickUpAndLift() {
        PlaceForklift({10.6f, 0, 0});
        // Needs PickupBay() first. A failed ASSERT leaves only this helper, and the calling test
        // carries on.
        ASSERT_EQ(Logged("Triggered"), 1);
        OnScreenControls::SetKey(OnScreenControls::kPageUp, true);
        // The cap of 200 steps ends the loop even if the carriage never rises; callers get no
        // signal of that and must check the result themselves.
        for (int step = 0; step < 200 && CarriageY() < ForkController::kCarriageClear; ++step)
            Frames(1);
    }
    Vector3 ForksAt() const { return forks->transform()->localPosition(); }
    float CarriageY() const { return carriage->transform()->localPosition().y; }
    // The driving camera is switched through its component, while the close-up cameras are
    // switched through their objects, hence activeSelf() for those.
    bool DrivingCameraOn() const { return drivingCamera->GetComponent<Camera>()->enabled(); }

    // Declared ahead of the object pointers and built before the constructor body runs, so it
    // exists when the first collider is added.
    PhysicsWorld physics{world};
    GameObject* forklift;
    Rigidbody* body;
    GameObject* cab;
    GameObject* carriage;
    GameObject* forks;
    GameObject* tips;
    GameObject* load;
    ForkController* lift;
    GameObject* drivingCamera;
    GameObject* drivingControls;
    GameObject* liftControls;
    GameObject* raiseHint;
    GameObject* lowerHint;
    GameObject* lowerLit;
    GameObject* lowerIdle;
    GameObject* raiseLit;
    GameObject* raiseIdle;
    // Null until PickupBay() or DropBay() runs; a test must call the matching helper before using
    // these.
    GameObject* pickupCam = nullptr;
    Camswitch* bay = nullptr;
    GameObject* destination = nullptr;
    ForkLifterPickups* zone = nullptr;
    GameObject* dropCam = nullptr;
    GameObject* setDown = nullptr;
    GameObject* delivered = nullptr;
    ForkLifterFinal* dropZone = nullptr;
    Camswitchfinal* dropBay = nullptr;
};

TEST_F(ForkliftTest, LogsTheCarriagePositionWhenCreated) {
    // The line is written during the first frame, not at construction. The drop-off test moves the
    // carriage to 0.4 before any frame and gets 0.40 in its log.
    Frames(1);
    EXPECT_EQ(Logged("my positions(0.00, 0.20, 0.12)"), 1);
}

TEST_F(ForkliftTest, TheForksNeverMoveSidewaysWhateverTheTargetsSay) {
    for (float x : {-0.366f, 0.0f, 0.5f, -1.2f}) {
        SCOPED_TRACE(x);
        lift->maxY = {x, 0.6f, 0.6f};
        lift->minY = {x, 0.05f, 0.6f};
        // Starts off the fixed x and in mid-stroke. Ten steps cover about 0.08, so neither end is
        // reached and the check applies while the forks are moving.
        forks->transform()->set_localPosition({0.2f, 0.3f, 0.6f});
        Frames(1);
        for (int key : {OnScreenControls::kPageUp, OnScreenControls::kPageDown}) {
            OnScreenControls::SetKey(key, true);
            for (int step = 0; step < 10; ++step) {
                Frames(1);
                // Exact equality: x has to be assigned outright, since easing towards the value
                // would fail on the first step.
                EXPECT_EQ(ForksAt().x, ForkController::kForkX);
            }
            OnScreenControls::SetKey(key, false);
        }
        OnScreenControls::SetKey(OnScreenControls::kPageUp, true);
        OnScreenControls::SetKey(OnScreenControls::kPageDown, true);
        Frames(3);
        EXPECT_EQ(ForksAt().x, ForkController::kForkX);
        // Releases both keys, or the next x value would start with them still held.
        Input::Reset();
    }
}

TEST_F(ForkliftTest, RaisingLiftsTheForksFirstAndTheCarriageOnlyOnceTheyAreAtTheTop) {
    PickupBay();
    drivingControls->SetActive(false);
    Frames(1);
    OnScreenControls::SetKey(OnScreenControls::kPageUp, true);
    // 0.55 up at 0.5 a second: 66 steps to the top of the stroke.
    Frames(60);
    // A step is 1/60 second, so 60 steps raise the forks by 0.5, from 0.05 to 0.55. The 8 steps
    // after that pass the 66 needed and leave a few for the carriage.
    EXPECT_LT(ForksAt().y, 0.6f);
    EXPECT_EQ(CarriageY(), 0.2f);
    EXPECT_FALSE(lift->mastMoveTrue);
    Frames(8);
    EXPECT_EQ(ForksAt().y, 0.6f);
    EXPECT_TRUE(lift->mastMoveTrue);
    EXPECT_GT(CarriageY(), 0.2f);
    // Below the clearing height nothing but the lift has changed.
    EXPECT_FALSE(drivingControls->activeSelf());
    EXPECT_FALSE(destination->activeSelf());
    EXPECT_EQ(Logged("If Conditions"), 0);
    OnScreenControls::SetKey(OnScreenControls::kPageUp, false);
    Frames(1);
    EXPECT_FALSE(lift->mastMoveTrue) << "cleared every step";
}

TEST_F(ForkliftTest, LoweringWhileDrivingStopsAtTheBottom) {
    forks->transform()->set_localPosition({-0.366f, 0.4f, 0.6f});
    carriage->transform()->set_localPosition({0, 0.3f, 0.12f});
    Frames(1);
    // The forks need 0.35 / 0.5 = 0.7 seconds, or 42 steps. Holding for 180 shows that both parts
    // stop at their limits instead of running on.
    Hold(OnScreenControls::kPageDown, 180);
    EXPECT_EQ(ForksAt(), lift->minY);
    EXPECT_EQ(carriage->transform()->localPosition(), lift->minYmast);
}

TEST_F(ForkliftTest, ThePickUpBayActsOnceAndTheLoadRidesOnTheForksUntilItIsLifted) {
    PickupBay();
    PlaceForklift({5, 0, 0.5f});
    ASSERT_FALSE(pickupCam->activeSelf());
    // Into the bay: snapped onto it, frozen, close-up camera on.
    PlaceForklift({9.2f, 0, 0.5f});
    EXPECT_EQ(forklift->transform()->position(), Vector3(10, 0, 0));
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(pickupCam->activeSelf());
    EXPECT_FALSE(DrivingCameraOn());
    // Flipping the flag by hand pins down the moment of release. A release before it is set back
    // to true would leave it true and fail the check; only one in the following 0.1 second clears
    // it.
    body->isKinematic = false;
    Seconds(0.45);
    body->isKinematic = true;
    Seconds(0.1);
    EXPECT_FALSE(body->isKinematic) << "half a second on the bay lets it go";

    // Out and back in: the bay's collider is off, so nothing happens.
    PlaceForklift({5, 0, 0});
    PlaceForklift({9.5f, 0, 0.4f});
    const Vector3 at = forklift->transform()->position();
    // A live bay would have snapped the forklift to x = 10, z = 0, so unchanged coordinates show
    // that it stayed idle.
    EXPECT_EQ(at.x, 9.5f);
    EXPECT_EQ(at.z, 0.4f);
    EXPECT_FALSE(body->isKinematic);

    // On to the load: the forks reach the zone.
    drivingControls->SetActive(true);
    PlaceForklift({10.6f, 0, 0});
    EXPECT_EQ(Logged("Triggered"), 1);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    EXPECT_TRUE(load->activeSelf());
    EXPECT_FALSE(drivingControls->activeSelf());
    EXPECT_TRUE(liftControls->activeSelf());
    EXPECT_TRUE(raiseHint->activeSelf());
    EXPECT_TRUE(lowerLit->activeSelf());
    EXPECT_FALSE(lowerIdle->activeSelf());

    // Lifting clears the load at carriage height 0.35, in the step that gets there.
    OnScreenControls::SetKey(OnScreenControls::kPageUp, true);
    int steps = 0;
    while (CarriageY() < ForkController::kCarriageClear && steps < 200) {
        // Checked before each step, so the single entry expected after the loop must come from the
        // very step that reached the clearing height.
        EXPECT_EQ(Logged("If Conditions"), 0);
        Frames(1);
        ++steps;
    }
    OnScreenControls::SetKey(OnScreenControls::kPageUp, false);
    EXPECT_EQ(Logged("If Conditions"), 1);
    EXPECT_FALSE(pickupCam->activeSelf());
    EXPECT_TRUE(DrivingCameraOn());
    EXPECT_TRUE(drivingControls->activeSelf());
    EXPECT_FALSE(liftControls->activeSelf());
    EXPECT_FALSE(raiseHint->activeSelf());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(destination->activeSelf());
    EXPECT_TRUE(load->activeSelf());
}

TEST_F(ForkliftTest, TheDropOffBayHoldsTheForkliftUntilTheLoadReachesTheDropZone) {
    DropBay();
    // Shown by hand, since this test starts with the load already aboard and skips the pick-up.
    load->SetActive(true);
    forks->transform()->set_localPosition({-0.366f, 0.6f, 0.6f});
    // Puts the underside of the tips at 0.3 + 0.4 + 0.6 - 0.06 = 1.24, well above the drop zone's
    // top at 0.7.
    carriage->transform()->set_localPosition({0, 0.4f, 0.12f});
    PlaceForklift({-14, 0, 0});
    // Unfrozen first, so that finding it kinematic afterwards proves the bay froze it.
    body->isKinematic = false;
    PlaceForklift({-10.6f, 0, -0.3f});
    EXPECT_EQ(log, (std::vector<std::string>{"my positions(0.00, 0.40, 0.12)", "camswitchfinal"}));
    EXPECT_EQ(forklift->transform()->position(), Vector3(-10, 0, 0));
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(dropCam->activeSelf());
    EXPECT_FALSE(DrivingCameraOn());
    EXPECT_FALSE(drivingControls->activeSelf());
    EXPECT_TRUE(liftControls->activeSelf());
    EXPECT_TRUE(lowerHint->activeSelf());
    EXPECT_TRUE(lowerLit->activeSelf());
    EXPECT_FALSE(lowerIdle->activeSelf());
    // Only the raise pair differs from the fixture's starting state; the lower button begins lit.
    EXPECT_TRUE(raiseIdle->activeSelf());
    EXPECT_FALSE(raiseLit->activeSelf());

    // Raised forks stay clear of the low drop zone: still frozen seconds later.
    Seconds(3.0);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(delivered->activeSelf());

    // Lowering brings the load into the drop zone: set down, delivered, driving again.
    OnScreenControls::SetKey(OnScreenControls::kPageDown, true);
    for (int step = 0; step < 120 && !delivered->activeSelf(); ++step)
        Frames(1);
    OnScreenControls::SetKey(OnScreenControls::kPageDown, false);
    EXPECT_EQ(LogFrom("camswitchfinal").size(), 3u);
    EXPECT_EQ(log.back(), "Triggeredfgfgfgfg");
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(delivered->activeSelf());
    EXPECT_TRUE(setDown->activeSelf());
    EXPECT_FALSE(load->activeSelf());
    EXPECT_FALSE(dropZone->gameObject()->activeSelf());
    EXPECT_FALSE(dropCam->activeSelf());
    EXPECT_TRUE(DrivingCameraOn());
    EXPECT_TRUE(drivingControls->activeSelf());
    EXPECT_FALSE(liftControls->activeSelf());
    EXPECT_FALSE(lowerHint->activeSelf());
}

TEST_F(ForkliftTest, RaisingWithNoLoadOnTheForksEndsNoPickUp) {
    PickupBay();
    // Switched off so that a pick-up ending by mistake, which turns the controls back on, would
    // show.
    drivingControls->SetActive(false);
    Frames(1);
    // Up the whole mast, well past the clearing height, with nothing picked up.
    Hold(OnScreenControls::kPageUp, 300);
    ASSERT_GE(CarriageY(), ForkController::kCarriageClear);
    EXPECT_EQ(Logged("If Conditions"), 0);
    EXPECT_FALSE(destination->activeSelf());
    EXPECT_FALSE(drivingControls->activeSelf());
}

TEST_F(ForkliftTest, ThePickUpEndsDuringOneHoldOfUpAndNeverAfter) {
    PickupBay();
    Frames(1);
    PickUpAndLift();
    Frames(4);
    OnScreenControls::SetKey(OnScreenControls::kPageUp, false);
    // The end repeats each step of the hold that reached the clearing height...
    EXPECT_EQ(Logged("If Conditions"), 5);
    // Lets the release be seen, which makes the next hold a new press and not a continuation.
    Frames(1);
    // ...and a later press, with the load still up, ends nothing again.
    liftControls->SetActive(true);
    // Ending a pick-up would reverse each of these three settings, so finding them unchanged shows
    // that the second press did nothing.
    drivingControls->SetActive(false);
    body->isKinematic = true;
    Hold(OnScreenControls::kPageUp, 10);
    EXPECT_EQ(Logged("If Conditions"), 5);
    EXPECT_TRUE(liftControls->activeSelf());
    EXPECT_FALSE(drivingControls->activeSelf());
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(ForkliftTest, APressOfUpInTheDropOffBayLeavesTheForkliftHeldWithItsLiftControls) {
    PickupBay();
    DropBay();
    Frames(1);
    // Still holding UP from the lift as the forklift rolls into the drop-off bay.
    PickUpAndLift();
    PlaceForklift({-14, 0, 0});
    PlaceForklift({-10.6f, 0, -0.3f});
    ASSERT_EQ(Logged("camswitchfinal"), 1);
    // Taken after the move into the bay, because steps of the same hold on the way there may add
    // entries. Only entries made while held in the bay count against the test.
    const int ends = Logged("If Conditions");
    ASSERT_GE(ends, 1);
    Frames(5);
    OnScreenControls::SetKey(OnScreenControls::kPageUp, false);
    Frames(1);
    Hold(OnScreenControls::kPageUp, 1);
    EXPECT_EQ(Logged("If Conditions"), ends) << "held in the bay, the hold ends no pick-up";
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(liftControls->activeSelf());
    EXPECT_FALSE(drivingControls->activeSelf());
    EXPECT_TRUE(dropCam->activeSelf());
    // The forks still come down into the drop zone and set the load down.
    OnScreenControls::SetKey(OnScreenControls::kPageDown, true);
    for (int step = 0; step < 600 && !delivered->activeSelf(); ++step)
        Frames(1);
    OnScreenControls::SetKey(OnScreenControls::kPageDown, false);
    EXPECT_TRUE(delivered->activeSelf());
    EXPECT_TRUE(setDown->activeSelf());
    EXPECT_FALSE(body->isKinematic);
}

TEST_F(ForkliftTest, OnlyTheForksSetOffTheLoadZones) {
    PickupBay();
    DropBay();
    Frames(1);
    for (const char* tag : {"Player", "Untagged", "Wall"}) {
        Collider& other = Touch("Something", tag);
        // Calling the handler directly leaves position out of it, so the tag alone decides.
        // "Player" matters most here, as it is the tag that does set off the bays.
        zone->OnTriggerEnter(other);
        dropZone->OnTriggerEnter(other);
    }
    bay->OnTriggerEnter(Touch("ForkTips", "Pickup"));
    dropBay->OnTriggerEnter(Touch("ForkTips", "Pickup"));
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    EXPECT_TRUE(dropZone->gameObject()->activeSelf());
    EXPECT_FALSE(pickupCam->activeSelf());
    EXPECT_FALSE(dropCam->activeSelf());
    EXPECT_EQ(Logged("Triggered"), 0);
    EXPECT_EQ(Logged("camswitchfinal"), 0);
}

} // namespace
} // namespace gw
