/*
 * Feeds joystick axes and buttons to the player's motor and gun each frame, and ties the fire
 * button to a static bullet count. Awake finds the gun handle and the motor on the same object,
 * Start sets up the display, and Update then drives both, skipping whichever is absent. FireButton
 * checks the count before it shoots, and the hook CountShot lowers it as the gun reports shots.
 * ToggleZoom flips the zoom state, and changeZoom turns slider positions into zoom steps.
 */
#include "game/rigs/FPSInputControllerMobile.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/TypeRegistry.h"
#include "game/shell/Shown.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/controls/TouchHoldButton.h"
#include "kits/controls/VirtualJoystick.h"
#include "kits/shooter/FPSMotor.h"
#include "kits/shooter/TouchArea.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponHandle.h"

namespace gw {

GW_COMPONENT(FPSInputControllerMobile) {
    using F = FPSInputControllerMobile;
    t.field("gunHanddle", &F::gunHanddle)
        .field("FPSmotor", &F::FPSmotor)
        .field("touchShoot", &F::touchShoot)
        .field("touchZoom", &F::touchZoom)
        .field("slider", &F::slider)
        .field("zoom", &F::zoom)
        .field("lastvalue", &F::lastvalue)
        .field("bulletButton", &F::bulletButton)
        .field("NoBullet", &F::NoBullet)
        .field("showBullet", &F::showBullet)
        .op("SetFalse", &F::SetFalse)
        .op("changeZoom", &F::changeZoom)
        .op("ActiveButton", &F::ActiveButton);
}

GW_STATIC_HOLDER(FPSInputControllerMobile) {
    h.field("bulletCount", &FPSInputControllerMobile::bulletCount);
}

namespace {
// The game's one addition to the kit's gun: every shot it fires comes off the shared count.
void CountShot(Weapon&) {
    --FPSInputControllerMobile::bulletCount;
}
// The comma expression installs the hook during static initialisation, so no component has to do
// it; the value true merely gives the constant something to hold.
[[maybe_unused]] const bool kGunCounts = (Weapon::onShotFired = &CountShot, true);

void ShowObjectOf(const Ref<Slider>& slider, bool shown) {
    if (Slider* s = slider.get()) s->gameObject()->SetActive(shown);
}
} // namespace

void FPSInputControllerMobile::Awake() {
    gunHanddle = GetComponent<WeaponHandle>();
    FPSmotor = GetComponent<FPSMotor>();
}

void FPSInputControllerMobile::Start() {
    zoom = false;
    ShowObjectOf(slider, false);
    Application::targetFrameRate = kTargetFrameRate;
    ShowCount();
}

void FPSInputControllerMobile::ShowCount() {
    if (Text* count = showBullet.get()) count->text = std::to_string(bulletCount);
}

void FPSInputControllerMobile::ToggleZoom() {
    // The gun and the flag flip together, so zoom matches the gun only while every zoom change
    // comes through here.
    if (WeaponHandle* handle = gunHanddle.get()) handle->Zoom();
    zoom = !zoom;
}

void FPSInputControllerMobile::Update() {
    FPSMotor* motor = FPSmotor.get();
    WeaponHandle* handle = gunHanddle.get();
    if (motor) {
        motor->SetLookDirection({VirtualJoystick::GetAxis(OnScreenControls::kMouseX),
                                 VirtualJoystick::GetAxis(OnScreenControls::kMouseY)});
        motor->Move({VirtualJoystick::GetAxis(OnScreenControls::kHorizontal), 0.0f,
                     VirtualJoystick::GetAxis(OnScreenControls::kVertical)});
        motor->SetJumpInput(Input::GetButton("Jump"));
    }
    if (touchShoot && touchShoot->Pressed() && handle) handle->Shoot();
    if (touchZoom && touchZoom->Released()) ToggleZoom();
    // Runs before the Fire2 check, so a zoom toggled by that button changes the slider's
    // visibility on the next frame.
    ShowObjectOf(slider, zoom);
    if (VirtualJoystick::GetButtonDown("Fire1")) FireButton();
    if (VirtualJoystick::GetButtonDown("Fire2")) ToggleZoom();
}

void FPSInputControllerMobile::FireButton() {
    // CountShot has no floor, so the test covers negative counts as well as zero.
    if (bulletCount < 1) {
        Debug::Log("Dont shoot ");
        if (Text* count = showBullet.get()) count->gameObject()->SetActive(false);
        SetShown(NoBullet, true);
        // The string must match the name registered for SetFalse above.
        Invoke("SetFalse", kNoticeTime);
        return;
    }
    if (WeaponHandle* handle = gunHanddle.get()) handle->Shoot();
    ShowCount();
}

void FPSInputControllerMobile::SetFalse() {
    SetShown(NoBullet, false);
}

void FPSInputControllerMobile::changeZoom() {
    const Slider* s = slider.get();
    WeaponHandle* handle = gunHanddle.get();
    if (!s) return;
    // The cast drops the fraction: with lastvalue 2, a slider at 5.7 gives 5 and three steps up.
    // At most one of the two loops runs.
    const int v = static_cast<int>(s->value());
    for (int k = v; handle && k < lastvalue; ++k)
        handle->ZoomAdjust(-1);
    for (int k = lastvalue; handle && k < v; ++k)
        handle->ZoomAdjust(+1);
    // Written last because both loops use the old value as a bound.
    lastvalue = v;
}

void FPSInputControllerMobile::ActiveButton() {
    GameObject* button = bulletButton.get();
    if (auto* fire = button ? button->GetComponent<TouchHoldButton>() : nullptr) fire->set_enabled(true);
}

} // namespace gw
