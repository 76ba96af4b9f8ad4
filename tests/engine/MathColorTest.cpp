/*
 * Checks that Color::Lerp blends alpha along with red, green and blue, and that a factor outside 0
 * to 1 gives the nearer end.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace gw {
namespace {

TEST(ColorTest, LerpBlendsEveryChannelAndClamps) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color::gray());
    EXPECT_EQ(Color::Lerp(Color::red(), Color::clear(), 0.5f), (Color{0.5f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), 4.0f), Color::blue());
    EXPECT_EQ(Color::Lerp(Color::red(), Color::blue(), -4.0f), Color::red());
}

} // namespace
} // namespace gw
