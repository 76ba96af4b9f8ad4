#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/shell/SavedKeys.h"
#include "tests/render/KeyboardFixture.h"

namespace gw::test {
namespace {

// The consent screen played with keys only: Tab chooses the tick box, Return ticks it (its page
// is swapped for the ticked one), and the focus stays on the box, so one more Tab reaches OK and
// Return agrees to personalised ads.
class ConsentKeyboardTest : public KeyboardFixture {};

TEST_F(ConsentKeyboardTest, TickThenOkWithTheKeysAlone) {
    LoadScene("ConsentView");
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_NE(Find("ConsentCanvas/ConsentUntick"), nullptr);
    ASSERT_TRUE(Find("ConsentCanvas/ConsentUntick")->activeInHierarchy()) << "the consent page is not up";
    Tap(SDL_SCANCODE_TAB);
    ASSERT_NE(focus_.focused(), nullptr);
    EXPECT_EQ(focus_.focused()->name, "TickBox");
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(Find("ConsentCanvas/ConsentTick")->activeInHierarchy()) << "Return did not tick the box";
    ASSERT_NE(focus_.focused(), nullptr) << "the focus was lost with the page";
    EXPECT_EQ(focus_.focused()->name, "UntickBox");
    Tap(SDL_SCANCODE_TAB);
    ASSERT_NE(focus_.focused(), nullptr);
    EXPECT_EQ(focus_.focused()->name, "OkButton");
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(SavedKeys::ConsentAd.Get(), 1);
    EXPECT_EQ(SavedKeys::ConsentTick.Get(), 1) << "OK on the ticked page agrees to personalised ads";
}

} // namespace
} // namespace gw::test
