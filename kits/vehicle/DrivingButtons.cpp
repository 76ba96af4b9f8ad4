/*
 * Chooses which on-screen control group is active. SetControlType filters the selector's number,
 * SwitchTo records the type and ShowGroups applies it to the groups; OnEnable applies the current
 * type again, so one loaded with the scene shows too.
 */
#include "kits/vehicle/DrivingButtons.h"

#include <utility>

#include "engine/core/TypeRegistry.h"

namespace gw {

GW_COMPONENT(DrivingButtons) {
    t.field("controlType", &DrivingButtons::controlType)
        .field("touchButtonsGroup", &DrivingButtons::touchButtonsGroup)
        .field("tiltGroup", &DrivingButtons::tiltGroup)
        .field("steeringWheelGroup", &DrivingButtons::steeringWheelGroup)
        .field("joystickGroup", &DrivingButtons::joystickGroup)
        .op("SetControlType", &DrivingButtons::SetControlType);
}

namespace {
// The upper bound for the cast in SetControlType; it has to follow if a type is added after
// Joystick.
constexpr int kLastControlType = static_cast<int>(DrivingButtons::ControlType::Joystick);
}

void DrivingButtons::SetControlType(int n) {
    if (n == 0) SwitchTo(ControlType::TouchButtons);
    if (!roadDriving || !*roadDriving) return;
    // Stored before the range check, so a negative number is kept too.
    if (storedSetting) *storedSetting = n;
    if (n >= 0 && n <= kLastControlType) SwitchTo(static_cast<ControlType>(n));
}

void DrivingButtons::SwitchTo(ControlType type) {
    controlType = type;
    ShowGroups();
}

void DrivingButtons::OnEnable() {
    ShowGroups();
}

void DrivingButtons::ShowGroups() {
    const std::pair<GameObject*, ControlType> groups[] = {
        {touchButtonsGroup.get(), ControlType::TouchButtons},
        {tiltGroup.get(), ControlType::Tilt},
        {steeringWheelGroup.get(), ControlType::SteeringWheel},
        {joystickGroup.get(), ControlType::Joystick},
    };
    // Two types may share a group (tilt keeps the pedals of the touch buttons); show wins.
    for (const auto& [group, type] : groups)
        if (group && type != controlType) group->SetActive(false);
    // With one group in both the touch and tilt slots and Tilt chosen, the first pass hides it and
    // this one shows it again.
    for (const auto& [group, type] : groups)
        if (group && type == controlType) group->SetActive(true);
}

} // namespace gw
