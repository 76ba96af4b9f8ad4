/*
 * Checks that on-screen controls and the code that reads them meet in the engine's shared Input
 * state, where keys, buttons and axes are found by name. A control writes a value when it is
 * pressed, dragged, released or hidden, and OnScreenControls, VirtualJoystick or Input itself
 * reads it back. Down lasts until the next new frame, while held lasts until the release.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/controls/TouchAxisButton.h"
#include "kits/controls/TouchHoldButton.h"
#include "kits/controls/TouchJoystick.h"
#include "kits/controls/VirtualJoystick.h"
#include "tests/engine/WorldFixture.h"

namespace gw {
namespace {

// Input is static and outlives a test, so it is cleared before and after; otherwise a key or axis
// left set would show up in the next test.
class ControlsTest : public test::WorldFixture {
  protected:
    ControlsTest() { Input::Reset(); }
    ~ControlsTest() override { Input::Reset(); }
};

TEST_F(ControlsTest, KeyCodesReachTheEngineKeysByName) {
    struct Case {
        int code;
        std::string_view name;
        KeyCode engineKey;
    };
    for (const Case& c : {Case{280, "PageUp", KeyCode::PageUp}, Case{281, "PageDown", KeyCode::PageDown}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(OnScreenControls::KeyName(c.code), c.name);
        EXPECT_TRUE(OnScreenControls::SetKey(c.code, true));
        EXPECT_TRUE(Input::GetKey(c.engineKey));
        EXPECT_TRUE(OnScreenControls::GetKeyDown(c.code));
        // Starting a new input frame ends the down state but leaves the key held.
        Input::NewFrame();
        EXPECT_TRUE(OnScreenControls::GetKey(c.code));
        EXPECT_FALSE(OnScreenControls::GetKeyDown(c.code));
        OnScreenControls::SetKey(c.code, false);
        EXPECT_FALSE(OnScreenControls::GetKey(c.code));
        // No new frame has begun since the release, so the up state is still there to be read.
        EXPECT_TRUE(OnScreenControls::GetKeyUp(c.code));
    }
    // The other lift key is untouched by pressing one of them.
    OnScreenControls::SetKey(280, true);
    EXPECT_FALSE(OnScreenControls::GetKey(281));
}

TEST_F(ControlsTest, UnnamedKeyCodesCannotBePressed) {
    // 279 and 282 are the direct neighbours of the two named codes, so a range that is off by one
    // at either end is caught.
    for (int code : {0, 1, 279, 282, 9999}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(OnScreenControls::SetKey(code, true));
        EXPECT_FALSE(OnScreenControls::GetKey(code));
        // If codes without a name were all written to one key called None, this would read as
        // pressed.
        EXPECT_FALSE(Input::GetKey("None"));
    }
}

TEST_F(ControlsTest, AxesWrittenByAnyoneAreReadByName) {
    Input::SetAxis("Throttle", 0.75f);
    Input::SetAxis("Mouse X", -0.5f);
    EXPECT_FLOAT_EQ(OnScreenControls::GetAxisRaw(OnScreenControls::kThrottle), 0.75f);
    EXPECT_FLOAT_EQ(OnScreenControls::GetAxisRaw(OnScreenControls::kMouseX), -0.5f);
    // Nothing has written this axis since the reset, and an unwritten axis reads as 0.
    EXPECT_FLOAT_EQ(OnScreenControls::GetAxisRaw(OnScreenControls::kSteering), 0.0f);
    OnScreenControls::SetAxis(OnScreenControls::kHandbrake, 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Handbrake"), 1.0f);
    // The rigs' axes and the driving axes are separate values.
    Input::SetAxis("Horizontal", 1.0f);
    EXPECT_FLOAT_EQ(OnScreenControls::GetAxisRaw(OnScreenControls::kSteering), 0.0f);
}

TEST_F(ControlsTest, VirtualJoystickButtonsLastOneFrameAsDown) {
    VirtualJoystick::SetButton("Jump", true);
    EXPECT_TRUE(VirtualJoystick::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualJoystick::GetButton("Jump"));
    // Pressing one button must not show under another name.
    EXPECT_FALSE(VirtualJoystick::GetButton("Fire1"));
    Input::NewFrame();
    EXPECT_FALSE(VirtualJoystick::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualJoystick::GetButton("Jump"));
    VirtualJoystick::SetButton("Jump", false);
    EXPECT_TRUE(VirtualJoystick::GetButtonUp("Jump"));
    Input::SetAxis("Joystick Move Y", 0.25f);
    EXPECT_FLOAT_EQ(VirtualJoystick::GetAxis(VirtualJoystick::kMoveY), 0.25f);
}

// Covers the ways a hold can end. A release or hiding the object sets the axis to 0, and hiding
// also clears the pressed state. Nothing steps between hiding and the check, so the axis must be
// let go at once.
TEST_F(ControlsTest, TouchAxisButtonHoldsItsAxisUntilReleasedOrHidden) {
    GameObject* pedal = world.CreateGameObject("Reverse");
    auto* button = pedal->AddComponent<TouchAxisButton>();
    button->axisName = "Throttle";
    button->axisValue = -1.0f;
    StepFrames(1);

    button->OnPointerDown();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), -1.0f);
    button->OnPointerUp();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);

    button->OnPointerDown();
    pedal->SetActive(false);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);
    EXPECT_FALSE(button->pressed());

    // A release without a press leaves another writer's value alone.
    Input::SetAxis("Throttle", 0.5f);
    pedal->SetActive(true);
    // Hiding the pedal already ended the press, so this release belongs to none. Writing 0 here
    // would wipe out the 0.5 set by another writer.
    button->OnPointerUp();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.5f);
}

TEST_F(ControlsTest, TouchHoldButtonHoldsTheLiftKey) {
    GameObject* up = world.CreateGameObject("Up");
    auto* button = up->AddComponent<TouchHoldButton>();
    // The button writes by name and the checks read by code 280. Taking the name from KeyName
    // makes both reach the same key.
    button->buttonName = std::string(OnScreenControls::KeyName(OnScreenControls::kPageUp));
    StepFrames(1);

    button->OnPointerDown();
    StepFrames(3);
    EXPECT_TRUE(OnScreenControls::GetKey(280));
    // Hidden without a pointer release: the key must still come up, and be reported as just
    // released.
    up->SetActive(false);
    EXPECT_FALSE(OnScreenControls::GetKey(280));
    EXPECT_TRUE(OnScreenControls::GetKeyUp(280));
}

TEST_F(ControlsTest, TouchJoystickDeflectsByDragOverRadiusUpToTheRim) {
    GameObject* stick = world.CreateGameObject("Stick");
    auto* joystick = stick->AddComponent<TouchJoystick>();
    joystick->radius = 100.0f;
    StepFrames(1);

    joystick->OnPointerDown(200.0f, 300.0f);
    // The finger moves 50 right and 20 down in value from where it went down, and over a radius of
    // 100 that is 0.5 and -0.2. The press point is the centre, wherever it lies.
    joystick->OnDrag(250.0f, 280.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move Y"), -0.2f);

    // An offset of (300, 400) is 500 long, five times the radius. It is shortened to length 1 with
    // its direction kept, giving 0.6 and 0.8; limiting each axis separately would give 1 and 1.
    joystick->OnDrag(200.0f + 300.0f, 300.0f + 400.0f);
    EXPECT_NEAR(Input::GetAxisRaw("Joystick Move X"), 0.6f, 1e-6f);
    EXPECT_NEAR(Input::GetAxisRaw("Joystick Move Y"), 0.8f, 1e-6f);

    joystick->OnPointerUp();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move Y"), 0.0f);

    // Drags without a finger down do nothing.
    joystick->OnDrag(900.0f, 900.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Joystick Move X"), 0.0f);
}

} // namespace
} // namespace gw
