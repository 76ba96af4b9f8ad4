/*
 * Checks the selector that switches between touch buttons, tilt, steering wheel and joystick. A
 * number passed to SetControlType is judged by the road driving flag, may be stored as the
 * setting, and decides which of four group objects is active. Flag and setting live outside the
 * component and are reached through static pointers, which the fixture aims at its own members.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "kits/vehicle/DrivingButtons.h"
#include "tests/engine/WorldFixture.h"

namespace gw {
namespace {

using CT = DrivingButtons::ControlType;

class DrivingButtonsTest : public test::WorldFixture {
  protected:
    DrivingButtonsTest() {
        // The pointers are static, so they are set before the component exists and apply to
        // whatever instance a test uses. The members they point at belong to the fixture.
        DrivingButtons::roadDriving = &roadDriving;
        DrivingButtons::storedSetting = &storedSetting;
        GameObject* canvas = world.CreateGameObject("VKTCanvas");
        buttons = canvas->AddComponent<DrivingButtons>();
        touch = world.CreateGameObject("Touch", canvas->transform());
        tilt = world.CreateGameObject("Tilt", canvas->transform());
        wheel = world.CreateGameObject("Wheel", canvas->transform());
        stick = world.CreateGameObject("Stick", canvas->transform());
        buttons->touchButtonsGroup = touch;
        buttons->tiltGroup = tilt;
        buttons->steeringWheelGroup = wheel;
        buttons->joystickGroup = stick;
        StepFrames(1);
    }
    // The members go away with the fixture, so the static pointers are cleared here; left alone
    // they would dangle into the next test.
    ~DrivingButtonsTest() override {
        DrivingButtons::roadDriving = nullptr;
        DrivingButtons::storedSetting = nullptr;
    }

    bool roadDriving = false;
    int storedSetting = 0;
    DrivingButtons* buttons = nullptr;
    GameObject* touch = nullptr;
    GameObject* tilt = nullptr;
    GameObject* wheel = nullptr;
    GameObject* stick = nullptr;
};

TEST_F(DrivingButtonsTest, ControlTypeSelectorRules) {
    // A value that no row passes as n, so finding it afterwards shows that nothing was stored.
    constexpr int kUntouched = 7;
    struct Case {
        bool roadDriving;
        int n;
        CT before;
        CT expectedType;
        int expectedStored;
    };
    const Case cases[] = {
        // Outside road driving only 0 does anything: it switches to touch buttons, unstored.
        {false, 0, CT::Joystick, CT::TouchButtons, kUntouched},
        {false, 1, CT::Joystick, CT::Joystick, kUntouched},
        {false, 2, CT::Joystick, CT::Joystick, kUntouched},
        {false, 3, CT::Tilt, CT::Tilt, kUntouched},
        {false, 4, CT::SteeringWheel, CT::SteeringWheel, kUntouched},
        // While road driving n is stored and, up to 3, becomes the control type.
        {true, 0, CT::Joystick, CT::TouchButtons, 0},
        {true, 1, CT::Joystick, CT::Tilt, 1},
        {true, 2, CT::Tilt, CT::SteeringWheel, 2},
        {true, 3, CT::Tilt, CT::Joystick, 3},
        {true, 4, CT::SteeringWheel, CT::SteeringWheel, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "road driving " << c.roadDriving << ", n " << c.n);
        roadDriving = c.roadDriving;
        storedSetting = kUntouched;
        // Runs after the marker is set, so in rows that expect kUntouched it must not store
        // anything either. It puts the selector in a known type, which lets a row show that the
        // type was kept.
        buttons->SwitchTo(c.before);
        buttons->SetControlType(c.n);
        EXPECT_EQ(buttons->controlType, c.expectedType);
        EXPECT_EQ(storedSetting, c.expectedStored);
    }
}

TEST_F(DrivingButtonsTest, OnlyTheCurrentTypesGroupIsShown) {
    // Without this flag only 0 would have an effect and the other three choices could not be
    // reached.
    roadDriving = true;
    struct Case {
        int n;
        GameObject* shown;
    };
    // Each choice differs from the one before, so one group has to be hidden and another shown
    // every time.
    for (const Case& c : {Case{2, wheel}, Case{3, stick}, Case{1, tilt}, Case{0, touch}}) {
        SCOPED_TRACE(c.n);
        buttons->SetControlType(c.n);
        for (GameObject* group : {touch, tilt, wheel, stick})
            EXPECT_EQ(group->activeSelf(), group == c.shown) << group->name;
    }
}

TEST_F(DrivingButtonsTest, GroupsMatchTheSceneTypeWhenTheCanvasIsShown) {
    buttons->gameObject()->SetActive(false);
    // Written straight to the field while the canvas is hidden, so no switching code runs. Showing
    // the canvas must then bring the groups into line with the field.
    buttons->controlType = CT::SteeringWheel;
    buttons->gameObject()->SetActive(true);
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(touch->activeSelf());
}

// Tilt and touch buttons now share one object. With tilt chosen, that object is wanted for one
// type and unwanted for the other; the wanted side must win in whatever order the groups are
// handled.
TEST_F(DrivingButtonsTest, AGroupSharedByTwoTypesStaysShownForEither) {
    roadDriving = true;
    buttons->tiltGroup = touch;
    buttons->SetControlType(1);
    EXPECT_TRUE(touch->activeSelf());
    EXPECT_FALSE(wheel->activeSelf());
}

// With both pointers null the choice of 2 is ignored, as it is outside road driving, and 0 still
// switches to touch buttons. Neither call may write through the missing setting.
TEST_F(DrivingButtonsTest, UnwiredGameStateCountsAsNotRoadDriving) {
    DrivingButtons::roadDriving = nullptr;
    DrivingButtons::storedSetting = nullptr;
    buttons->SwitchTo(CT::Joystick);
    buttons->SetControlType(2);
    EXPECT_EQ(buttons->controlType, CT::Joystick);
    buttons->SetControlType(0);
    EXPECT_EQ(buttons->controlType, CT::TouchButtons);
}

TEST_F(DrivingButtonsTest, SelectorIsBoundForButtonEvents) {
    roadDriving = true;
    const OperationInfo* op = buttons->type().FindOperation("SetControlType");
    ASSERT_NE(op, nullptr);
    std::string error;
    // Arguments arrive as text. "3" has to be turned into the number 3, which selects the joystick
    // and is stored like a direct call.
    const std::string args[] = {"3"};
    EXPECT_TRUE(op->call(*buttons, args, error)) << error;
    EXPECT_EQ(buttons->controlType, CT::Joystick);
    EXPECT_EQ(storedSetting, 3);
}

} // namespace
} // namespace gw
