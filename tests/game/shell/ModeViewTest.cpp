/*
 * Checks that the mode strip leaves on only the marker that matches the stored progress. The
 * progress is stored before the view is made, and one frame then lets the view act on it.
 */
#include "game/shell/ModeView.h"

#include "game/shell/SavedKeys.h"
#include "tests/game/FlowFixture.h"

namespace gw::test {
namespace {

class ModeViewTest : public FlowFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // Seven markers, all shown, so a hidden one is one the view switched off.
    ModeView* MakeView() {
        GameObject* o = world.CreateGameObject("ModeStrip");
        auto* view = o->AddComponent<ModeView>();
        Ref<GameObject>* flares[] = {&view->flare1, &view->flare2, &view->flare3, &view->flare4,
                                     &view->flare5, &view->flare6, &view->flare7};
        for (int i = 0; i < ModeView::kMarkers; ++i) {
            markers[i] = world.CreateGameObject("Flare " + std::to_string(i + 1), o->transform());
            *flares[i] = markers[i];
        }
        return view;
    }
    GameObject* markers[ModeView::kMarkers] = {};
};

// A marker covers 44 steps of progress: 43 still lights marker 0, 44 and 87 light marker 1, and 88
// lights marker 2. The last, marker 6, reaches to 307; at 308 = 7 * 44 no marker fits and all stay
// shown. A negative value counts as 0.
TEST_P(ModeViewTest, LightsExactlyTheMarkerOfTheProgress) {
    const auto [unlocked, lit] = GetParam();
    SavedKeys::Tank1.Set(unlocked);
    MakeView();
    StepFrames(1);
    for (int i = 0; i < ModeView::kMarkers; ++i)
        EXPECT_EQ(markers[i]->activeSelf(), lit < 0 || i == lit) << "marker " << i + 1;
}

// (unlocked, lit marker 0-based; -1: nothing changed)
INSTANTIATE_TEST_SUITE_P(Progress, ModeViewTest,
                         ::testing::Values(std::pair{100, 2}, std::pair{44, 1}, std::pair{43, 0},
                                           std::pair{0, 0}, std::pair{-3, 0}, std::pair{87, 1},
                                           std::pair{88, 2}, std::pair{307, 6}, std::pair{308, -1}));

} // namespace
} // namespace gw::test
