#pragma once
#include <array>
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
    float value = 0.0f;
};

enum class Mode { Driving, ExcavatorArm };

// One mission's set-up, as the director runs it when the gameplay scene starts.
struct MissionSetup {
    std::string_view log;           // empty: no log line
    std::string_view logAfterMode;  // written once the control mode is entered
    std::vector<Shown> shown;
    Role controlled;
    bool chase;                     // chase camera on the machine too, not only the orbit camera
    std::vector<Setting> settings;
    Mode mode;
    bool hideTruckButton;
    std::vector<Role> startPoints;  // applied in this order, each only where its flag is set
    bool scheduleCameraOrbit;       // missions whose camera orbit is set two seconds in
};

// Every mission 0..43.
const std::array<MissionSetup, 44>& Missions();

} // namespace gw
