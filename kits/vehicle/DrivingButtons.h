#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace gw {

// The on-screen driving controls of the driving canvas. Each touch control type has its own
// group of widgets under the canvas; the current type's group is shown and the others hidden.
//
// Whether the choice is remembered belongs to the game, not the kit: the game wires two of its
// own state variables in at start-up, before any scene loads:
//   DrivingButtons::roadDriving   -> true while the player drives a road vehicle
//   DrivingButtons::storedSetting -> where the chosen control type is kept
// Left unwired, nothing counts as road driving and nothing is stored.
class DrivingButtons : public Component {
  public:
    enum class ControlType { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

    static inline const bool* roadDriving = nullptr;
    static inline int* storedSetting = nullptr;

    ControlType controlType = ControlType::TouchButtons;
    Ref<GameObject> touchButtonsGroup;
    Ref<GameObject> tiltGroup;
    Ref<GameObject> steeringWheelGroup;
    Ref<GameObject> joystickGroup;

    // The control-type selector: 0 always switches to the touch buttons first; then, only while
    // road driving, n is stored and, for 0..3, becomes the control type. Anything above 3 is
    // stored but switches nothing.
    void SetControlType(int n);
    void SwitchTo(ControlType type);

    void OnEnable() override;

  private:
    void ShowGroups();
};

} // namespace gw
