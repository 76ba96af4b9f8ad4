#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gw {

class FPSMotor;
class TouchArea;
class WeaponHandle;

// The combat scenes' touch controls on the player: sticks to look and walk, a shoot area and a
// zoom area, the fire and zoom buttons, and the shared bullet count that the fire button obeys
// (the shoot area does not). The zoom slider, shown only while zoomed, steps the zoom.
class FPSInputControllerMobile : public Component {
  public:
    Ref<WeaponHandle> gunHanddle;
    Ref<FPSMotor> FPSmotor;
    Ref<TouchArea> touchShoot;
    Ref<TouchArea> touchZoom;
    Ref<Slider> slider;
    bool zoom = false;
    int lastvalue = 0;
    Ref<GameObject> bulletButton;
    Ref<GameObject> NoBullet;
    Ref<Text> showBullet;

    // Bullets left, shared by every controller; the gun takes one for each shot it fires.
    static inline int bulletCount = 0;

    static constexpr float kNoticeTime = 2.0f;
    // The combat scenes hold the window to this pace.
    static constexpr int kTargetFrameRate = 60;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SetFalse();
    void changeZoom();
    void ActiveButton();

  private:
    void ToggleZoom();
    void ShowCount();
    void FireButton();
};

} // namespace gw
