/*
 * Drives an input mapper one simulated frame at a time and checks the axes, keys and commands that
 * come out. Tests set the held keys and the stick, then call Apply, which opens a new Input frame
 * and lets the mapper read them through a callback; results are read back from Input or from the
 * returned command list. Input's state is global, so the fixture resets it on both sides of a
 * test. The mapper remembers the previous frame, so the order of calls within a test matters.
 */
#include "engine/render/InputMapper.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/core/Input.h"

namespace gw::test {
namespace {

// The reader looks keys up by code alone, so the key codes must differ; the stick is told apart by
// its kind.
constexpr int kW = 1, kS = 2, kSpace = 3, kF1 = 4, kStick = 10;

// Controls pushed as the test says: keys by code, the stick by its signed position.
class InputMapperTest : public ::testing::Test {
  protected:
    InputMapperTest() {
        Input::Reset();
        driving = {"Driving",
                   {{"forwards",
                     ControlTarget::Axis("Throttle", 1.0f),
                     {ControlSource::Key(kW)},
                     {ControlSource::PadAxis(kStick, 1.0f)}},
                    {"back",
                     ControlTarget::Axis("Throttle", -1.0f),
                     {ControlSource::Key(kS)},
                     {ControlSource::PadAxis(kStick, -1.0f)}},
                    {"jump", ControlTarget::Key("Jump"), {ControlSource::Key(kSpace)}, {}}}};
        global = {"Everywhere",
                  {{"overlay", ControlTarget::Command("overlay"), {ControlSource::Key(kF1)}, {}}}};
    }
    ~InputMapperTest() override { Input::Reset(); }

    std::vector<std::string> Apply(std::vector<const ControlMode*> modes) {
        // Each call counts as one frame: without this, the key-down edge of the last call would
        // still show in the next.
        Input::NewFrame();
        return mapper.Apply(modes, [this](const ControlSource& s) {
            // With the stick at -0.25, "forwards" reads 0 and "back" reads 0.25, which its -1
            // scale turns into -0.25 on the axis.
            if (s.kind == ControlSource::Kind::PadAxis) return std::max(stick * s.direction, 0.0f);
            return held.count(s.code) && held.at(s.code) ? 1.0f : 0.0f;
        });
    }

    ControlMode driving, global;
    InputMapper mapper;
    std::map<int, bool> held;
    float stick = 0.0f;
};

TEST_F(InputMapperTest, KeysAndSticksAddUpOnTheirAxisWithinMinusOneToOne) {
    held[kW] = true;
    Apply({&global, &driving});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 1.0f);
    held[kS] = true; // both: they cancel
    Apply({&global, &driving});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);
    held[kS] = false;
    stick = 0.5f; // key and stick the same way: no more than full
    Apply({&global, &driving});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 1.0f);
    held[kW] = false;
    stick = -0.25f;
    Apply({&global, &driving});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), -0.25f);
}

TEST_F(InputMapperTest, OnlyChangesAreWrittenSoOnScreenControlsKeepWorking) {
    Apply({&global, &driving});
    Input::SetAxis("Throttle", 0.7f); // a finger on the pedal
    // Nothing was held before or now, so the mapper has no change to write and 0.7 stays.
    Apply({&global, &driving});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.7f);
    held[kW] = true;
    Apply({&global, &driving});
    held[kW] = false;
    Apply({&global, &driving});
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.0f) << "a released key lets its axis go";
}

TEST_F(InputMapperTest, KeysHoldWhileDownAndALeavingModeLetsGoOfWhatItHeld) {
    held[kSpace] = true;
    held[kW] = true;
    Apply({&global, &driving});
    EXPECT_TRUE(Input::GetKeyDown("Jump"));
    Apply({&global, &driving});
    EXPECT_TRUE(Input::GetKey("Jump"));
    EXPECT_FALSE(Input::GetKeyDown("Jump"));
    // Leaving a mode out of the list is what ends it; the reader still reports both keys as down.
    Apply({&global}); // into a menu with the keys still held
    EXPECT_FALSE(Input::GetKey("Jump"));
    EXPECT_TRUE(Input::GetKeyUp("Jump"));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);
}

TEST_F(InputMapperTest, CommandsRunOncePerPress) {
    held[kF1] = true;
    EXPECT_EQ(Apply({&global}), std::vector<std::string>{"overlay"});
    EXPECT_TRUE(Apply({&global}).empty()) << "held, not pressed again";
    held[kF1] = false;
    EXPECT_TRUE(Apply({&global}).empty());
    held[kF1] = true;
    EXPECT_EQ(Apply({&global}).size(), 1u);
}

// A key pressed while a screen over the game took the keys (Esc closing the settings) is still
// down when the game has them back: it is not a press there; the next press is.
TEST_F(InputMapperTest, AKeyPressedWhileMutedIsNoPressAfterwards) {
    held[kW] = true;
    Apply({&global, &driving});
    mapper.Mute();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.0f) << "muted, nothing is held";
    held[kF1] = true;
    // Muting again with F1 down lets the mapper see that press, so the next Apply takes it as
    // already held.
    mapper.Mute();
    EXPECT_TRUE(Apply({&global, &driving}).empty()) << "pressed while muted";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 1.0f) << "held keys work again at once";
    EXPECT_TRUE(Apply({&global}).empty()) << "still the same press";
    // The release has to be seen by an Apply before the key can count as pressed again.
    held[kF1] = false;
    Apply({&global});
    held[kF1] = true;
    EXPECT_EQ(Apply({&global}), std::vector<std::string>{"overlay"});
}

TEST_F(InputMapperTest, ReleaseAllLetsGoOfEverything) {
    held[kW] = held[kSpace] = true;
    Apply({&global, &driving});
    // Takes effect at once, with no further Apply, though both keys are still held.
    mapper.ReleaseAll();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.0f);
    EXPECT_FALSE(Input::GetKey("Jump"));
}

} // namespace
} // namespace gw::test
