/*
 * Feeds keys, touches and axes to the first-person controls and checks what reaches the gun, the
 * bullet count, the zoom and the motor. SetUp puts the input controller on a combat player and
 * wires up its labels, zoom slider and shoot area; FrameWith applies input inside a single frame,
 * and Press uses it twice, for down and up. The bullet count is a static on the controller and
 * separate from the rifle's own ammo, so many checks read both.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rigs/BulletSupply.h"
#include "kits/shooter/FPSMotor.h"
#include "kits/shooter/TouchArea.h"
#include "kits/shooter/WeaponHandle.h"
#include "tests/game/sidemodes/CombatFixture.h"

namespace gw::test {
namespace {

class FirstPersonInputTest : public CombatFixture {
  protected:
    void SetUp() override {
        player = MakePlayer();
        player.rifle->fireRate = 0.0f;
        motor = player.root->AddComponent<FPSMotor>();
        player.root->AddComponent<WeaponHandle>();
        controls = player.root->AddComponent<FPSInputControllerMobile>();
        GameObject* count = world.CreateGameObject("BulletCount");
        controls->showBullet = count->AddComponent<Text>();
        notice = world.CreateGameObject("NoBullet");
        notice->SetActive(false);
        controls->NoBullet = notice;
        GameObject* zoomBar = world.CreateGameObject("ZoomSlider");
        slider = zoomBar->AddComponent<Slider>();
        // The zoom test moves the slider as far as 4, so its range has to reach that.
        slider->maxValue = 4.0f;
        controls->slider = slider;
        shootArea = world.CreateGameObject("ShootArea")->AddComponent<TouchArea>();
        // Laid out in pixels with y measured from the top. The touch test takes (900, 400) as a
        // point inside and (100, 100) as one outside.
        shootArea->x = 800;
        shootArea->y = 300;
        shootArea->width = 400;
        shootArea->height = 400;
        controls->touchShoot = shootArea;
        // Gives the components a frame to start before any test sends input.
        Step();
    }

    // Runs one frame with `input` applied where the engine takes input (after last frame's presses
    // have been cleared).
    void FrameWith(const std::function<void()>& input) {
        world.onInput = input;
        Step();
        // Taken off again so that a plain Step or Run afterwards does not apply the same input
        // once more.
        world.onInput = nullptr;
    }
    // Takes two frames, button down in the first and up in the second, so a later press of the
    // same button counts as a new one.
    void Press(std::string_view button) {
        FrameWith([button] { Input::SetKey(button, true); });
        FrameWith([button] { Input::SetKey(button, false); });
    }
    // A touch in screen pixels from the bottom-left, as touches arrive.
    static Touch At(float x, float yFromTop, Touch::Phase phase) {
        Touch t;
        // Tests give y from the top, as the shoot area does, and touches count from the bottom: on
        // a screen 1000 high, 400 becomes 600.
        t.position = {x, TouchArea::screenHeight - yFromTop};
        t.phase = phase;
        return t;
    }
    bool SliderShown() const { return slider->gameObject()->activeSelf(); }

    Player player{};
    FPSMotor* motor = nullptr;
    FPSInputControllerMobile* controls = nullptr;
    GameObject* notice = nullptr;
    Slider* slider = nullptr;
    TouchArea* shootArea = nullptr;
};

TEST_F(FirstPersonInputTest, FireWithNoBulletsLeftOnlyShowsTheNoticeForTwoSeconds) {
    // The count is static, so this makes sure that nothing was left over from another test.
    ASSERT_EQ(FPSInputControllerMobile::bulletCount, 0);
    EXPECT_EQ(controls->showBullet->text, "0");
    Press("Fire1");
    EXPECT_EQ(Logged("Dont shoot "), 1);
    EXPECT_EQ(player.rifle->ammo, 30) << "nothing fired";
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(controls->showBullet->gameObject()->activeSelf());
    // 1.9 s and then 0.2 s more bracket the two seconds the notice stays up.
    Run(1.9);
    EXPECT_TRUE(notice->activeSelf());
    Run(0.2);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(controls->showBullet->gameObject()->activeSelf()) << "the count stays hidden";
}

TEST_F(FirstPersonInputTest, FireWithBulletsShootsAndCountsDown) {
    FPSInputControllerMobile::bulletCount = 5;
    Press("Fire1");
    // One press takes one round from the rifle and one from the count; the frame with the button
    // released fires nothing.
    EXPECT_EQ(player.rifle->ammo, 29);
    EXPECT_EQ(FPSInputControllerMobile::bulletCount, 4);
    EXPECT_EQ(controls->showBullet->text, "4");
    EXPECT_EQ(Logged("Dont shoot "), 0);
}

TEST_F(FirstPersonInputTest, TheShootAreaIgnoresTheCountAndFiresOncePerFrame) {
    // One finger comes down inside the area while another slides elsewhere.
    FrameWith([] {
        Input::SetTouches({At(900, 400, Touch::Phase::Began), At(100, 100, Touch::Phase::Moved)});
    });
    EXPECT_EQ(player.rifle->ammo, 29);
    // The count drops from 0 to -1: the area does not ask whether bullets are left, yet still
    // takes one off for the shot.
    EXPECT_EQ(FPSInputControllerMobile::bulletCount, -1);
    // Touches elsewhere, or lifted from inside, fire nothing.
    FrameWith([] {
        Input::SetTouches({At(100, 100, Touch::Phase::Began), At(900, 400, Touch::Phase::Ended)});
    });
    EXPECT_EQ(player.rifle->ammo, 29);
}

TEST_F(FirstPersonInputTest, Fire2TogglesTheZoomAndTheSliderFollowsAFrameLater) {
    EXPECT_FALSE(SliderShown());
    FrameWith([] { Input::SetKey("Fire2", true); });
    EXPECT_TRUE(controls->zoom);
    EXPECT_TRUE(player.rifle->zoomed);
    // The zoom flips in the frame of the press, while the slider is shown or hidden in the frame
    // after it.
    EXPECT_FALSE(SliderShown());
    FrameWith([] { Input::SetKey("Fire2", false); });
    EXPECT_TRUE(SliderShown());
    // Press spans two frames, so the slider has already caught up when it returns.
    Press("Fire2");
    EXPECT_FALSE(controls->zoom);
    EXPECT_FALSE(player.rifle->zoomed);
    EXPECT_FALSE(SliderShown());
}

TEST_F(FirstPersonInputTest, TheZoomSliderStepsTheZoomByWholeValues) {
    struct Move {
        float value;
        int level;
    };
    int steps = 0;
    int previous = player.rifle->zoomLevel;
    for (const Move m : {Move{3.7f, 3}, Move{1.2f, 1}, Move{1.9f, 1}, Move{4.0f, 4}}) {
        // The slider's event is not bound in this test, so changeZoom is called by hand after each
        // move.
        slider->set_value(m.value);
        controls->changeZoom();
        // The slider value is cut to a whole level: 3.7 gives 3 and 1.9 gives 1.
        EXPECT_EQ(player.rifle->zoomLevel, m.level) << m.value;
        EXPECT_EQ(controls->lastvalue, m.level);
        steps += std::abs(player.rifle->zoomLevel - previous);
        previous = player.rifle->zoomLevel;
    }
    // From level 0 the moves go to 3, 1, 1 and 4, which is 3, 2, 0 and 3 steps.
    EXPECT_EQ(steps, 3 + 2 + 0 + 3);
}

TEST_F(FirstPersonInputTest, MovingTheSliderInTheSceneStepsTheZoomThroughItsEvent) {
    // The arena binds the slider's change to changeZoom, as the scene data does.
    slider->onValueChanged.calls.push_back({player.root, "FPSInputControllerMobile", "changeZoom", {}});
    slider->set_value(2.5f);
    EXPECT_EQ(player.rifle->zoomLevel, 2);
    slider->set_value(2.5f);
    EXPECT_EQ(player.rifle->zoomLevel, 2) << "no move, no step";
    slider->set_value(0.0f);
    EXPECT_EQ(player.rifle->zoomLevel, 0);
}

TEST_F(FirstPersonInputTest, TheCombatSceneAsksForSixtyFramesASecond) {
    // Set to another value first, so that 60 can only come from the controller added next.
    Application::targetFrameRate = -1;
    auto* another = world.CreateGameObject("Another")->AddComponent<FPSInputControllerMobile>();
    Step();
    EXPECT_EQ(Application::targetFrameRate, 60);
    another->gameObject()->SetActive(false);
    // The frame rate is a static as well and would otherwise carry over into later tests.
    Application::targetFrameRate = -1;
}

TEST_F(FirstPersonInputTest, TheReloadButtonFillsTheMagazineFromTheReserve) {
    player.rifle->magazineSize = 30;
    player.rifle->ammo = 30;
    player.rifle->reserveAmmo = 90;
    Press(WeaponHandle::kReloadButton);
    EXPECT_FALSE(player.rifle->reloading()) << "a full magazine takes no reload";
    player.rifle->ammo = 12;
    Press(WeaponHandle::kReloadButton);
    EXPECT_TRUE(player.rifle->reloading());
    // The limit of 130 frames makes a reload that never ends fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 130 && player.rifle->reloading(); ++frame)
        Step();
    EXPECT_EQ(player.rifle->ammo, 30);
    // Only the missing rounds are drawn: 30 - 12 is 18, and 90 - 18 leaves 72.
    EXPECT_EQ(player.rifle->reserveAmmo, 72);
}

TEST_F(FirstPersonInputTest, TheSupplyFillsTheCountWithTheRoundsTheGunsCarry) {
    player.rifle->ammo = 30;
    player.rifle->reserveAmmo = 90;
    auto* pistol = world.CreateGameObject("Pistol", player.weapons->transform())->AddComponent<Weapon>();
    pistol->ammo = 12;
    pistol->reserveAmmo = 48;
    auto* endless = world.CreateGameObject("Endless", player.weapons->transform())->AddComponent<Weapon>();
    endless->infiniteAmmo = true;
    player.weapons->weapons.push_back(pistol);
    player.weapons->weapons.push_back(endless);
    // The knife and the endless gun carry no rounds to count.
    EXPECT_EQ(BulletSupply::RoundsCarried(*player.weapons), 180);
    FPSInputControllerMobile::bulletCount = 0;
    // The supply gets its weapons before the next frame, in which it fills the count.
    world.CreateGameObject("Supply")->AddComponent<BulletSupply>()->weapons = player.weapons;
    Step();
    EXPECT_EQ(FPSInputControllerMobile::bulletCount, 180);
    // The first press of fire now shoots rather than showing the notice.
    Press("Fire1");
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(FPSInputControllerMobile::bulletCount, 179);
    EXPECT_EQ(player.rifle->ammo, 29);
}

TEST_F(FirstPersonInputTest, TheSticksAndJumpReachTheMotor) {
    // All inputs arrive in the same frame, so looking, moving and jumping must not get in each
    // other's way.
    FrameWith([] {
        Input::SetAxis("Mouse X", 0.5f);
        Input::SetAxis("Mouse Y", -0.25f);
        Input::SetAxis("Horizontal", -1.0f);
        Input::SetAxis("Vertical", 1.0f);
        Input::SetKey("Jump", true);
    });
    EXPECT_EQ(motor->lookDirection(), Vector2(0.5f, -0.25f));
    // The horizontal axis becomes x and the vertical one z, with y left at zero; the player
    // receives the same vector.
    EXPECT_EQ(motor->moveDirection(), Vector3(-1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(motor->jumpInput());
    EXPECT_EQ(FPSPlayer::Current()->moveInput, Vector3(-1.0f, 0.0f, 1.0f));
}

} // namespace
} // namespace gw::test
