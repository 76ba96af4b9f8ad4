#include "engine/core/Input.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// A mouse button is held while down and "down" only in the frame it went down, as keys are.
TEST(InputTest, MouseButtonsAreDownForOneFrameAndHeldUntilReleased) {
    Input::Reset();
    Input::SetMouseButton(1, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "only the button pressed";
    Input::NewFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    Input::SetMouseButton(1, false);
    EXPECT_FALSE(Input::GetMouseButton(1));
    Input::Reset();
}

} // namespace
} // namespace gw::test
