#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace gw {

// The machines and props the level director knows by role.
enum class Role {
    Tractor,
    Trailer,
    Truck,
    Excavator,
    Loader,
    BigTruck,
    Forklift,
    LoadedMaterials,
    BigTruckLoader,
    BigTruckTruck,
    BigTruckExcavator,
    BigTruckForklift,
    Gravel,
    Car,
    Digger2,
};

enum class ShowStep {
    Object,     // show the role's object
    LoaderArea, // show the loader, hide its first surroundings, show the second
    Digger2,    // show the second digging spot and hide the first
};

struct Shown {
    ShowStep step;
    Role role;
};

enum class KitSetting { CannotControl, TopSpeed, BrakeTorque, EngineVolume, EngineToggle, CameraDistance };

struct Setting {
    Role machine;
    KitSetting setting;
    float value = 0.0f; // unused by CannotControl and EngineToggle
};

enum class Mode { Driving, ExcavatorArm };

// The chase camera's orbit angles, in degrees.
struct Orbit {
    float horizontal = 0.0f;
    float vertical = 0.0f;
};

// Where the dump truck parks when a tipping mission's checkpoint is reached.
enum class TipPose { None, LevelFour, LevelEight };

// One mission's set-up: what the director runs when the gameplay scene starts, and the mission's
// own rules that other parts of the level ask for. Rows name only the fields they set.
struct MissionSetup {
    std::string_view log{};          // empty: no log line
    std::string_view logAfterMode{}; // written once the control mode is entered
    std::vector<Shown> shown{};
    Role controlled = Role::Tractor;
    bool chase = false; // chase camera on the machine too, not only the orbit camera
    std::vector<Setting> settings{};
    Mode mode = Mode::Driving;
    bool hideTruckButton = false;
    std::vector<Role> startPoints{};    // applied in this order, each only where its flag is set
    std::optional<Orbit> cameraOrbit{}; // set two seconds into the mission
    bool endsInSuccessPose = false;     // the checkpoint freezes the machine (LevelSuccess)
    TipPose tipPose = TipPose::None;
    // What the how-to panel the start button shows says, for this mission's machine; empty: the
    // panel stays away.
    std::string_view startHint{};
};

inline constexpr std::size_t kMissionTableSize = 44;

// Every mission 0..43.
const std::array<MissionSetup, kMissionTableSize>& Missions();
// The set-up of `mission`, or nullptr outside 0..43.
const MissionSetup* MissionSetupOf(int mission);

} // namespace gw
