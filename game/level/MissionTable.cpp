#include "game/level/MissionTable.h"

namespace gw {

// One row per mission: log line(s), objects shown in order, the controlled machine, the camera,
// the vehicle-kit settings, the control mode and the start points.
const std::array<MissionSetup, 44>& Missions() {
    static const std::array<MissionSetup, 44> missions{{
        /*  0 */ {"0000", "", {{ShowStep::Object, Role::Tractor}}, Role::Tractor, false, {}, Mode::Driving, false, {Role::Tractor}, false},
        /*  1 */ {"llll", "", {{ShowStep::Object, Role::Trailer}}, Role::Trailer, false, {}, Mode::Driving, false, {Role::Trailer}, false},
        /*  2 */ {"2222", "", {{ShowStep::Object, Role::Trailer}, {ShowStep::Object, Role::LoadedMaterials}}, Role::Trailer, false, {}, Mode::Driving, false, {Role::Trailer}, false},
        /*  3 */ {"2222", "", {{ShowStep::Object, Role::Trailer}}, Role::Trailer, false, {}, Mode::Driving, false, {Role::Trailer}, false},
        /*  4 */ {"0000", "", {{ShowStep::LoaderArea, Role::Loader}}, Role::Loader, false, {}, Mode::Driving, false, {Role::Loader}, false},
        /*  5 */ {"llll", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckLoader}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /*  6 */ {"2222", "", {{ShowStep::LoaderArea, Role::Loader}}, Role::Loader, false, {}, Mode::Driving, false, {Role::Loader}, false},
        /*  7 */ {"", "", {{ShowStep::Object, Role::Excavator}, {ShowStep::Object, Role::Truck}, {ShowStep::Object, Role::Loader}}, Role::Loader, true, {{Role::Excavator, KitSetting::CannotControl, 0.0f}, {Role::Truck, KitSetting::CannotControl, 0.0f}, {Role::Loader, KitSetting::TopSpeed, 10.0f}}, Mode::Driving, true, {Role::Truck, Role::Excavator, Role::Loader}, false},
        /*  8 */ {"4444", "", {{ShowStep::LoaderArea, Role::Loader}}, Role::Loader, false, {}, Mode::Driving, false, {Role::Loader}, false},
        /*  9 */ {"5555", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckLoader}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 10 */ {"666", "", {{ShowStep::LoaderArea, Role::Loader}}, Role::Loader, false, {}, Mode::Driving, false, {Role::Loader}, false},
        /* 11 */ {"777", "", {{ShowStep::Object, Role::Truck}}, Role::Truck, false, {}, Mode::Driving, false, {Role::Truck}, false},
        /* 12 */ {"888", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckTruck}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 13 */ {"99999", "", {{ShowStep::Object, Role::Truck}}, Role::Truck, false, {}, Mode::Driving, false, {Role::Truck}, false},
        /* 14 */ {"10", "", {{ShowStep::Object, Role::Excavator}}, Role::Excavator, false, {}, Mode::Driving, false, {Role::Excavator}, false},
        /* 15 */ {"11", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckExcavator}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 16 */ {"12", "", {{ShowStep::Object, Role::Excavator}}, Role::Excavator, false, {}, Mode::Driving, false, {Role::Excavator}, false},
        /* 17 */ {"", "", {{ShowStep::Object, Role::Truck}, {ShowStep::Object, Role::Excavator}}, Role::Excavator, true, {{Role::Truck, KitSetting::EngineVolume, 0.0f}, {Role::Truck, KitSetting::EngineToggle, 0.0f}, {Role::Truck, KitSetting::CannotControl, 0.0f}, {Role::Excavator, KitSetting::CameraDistance, 15.0f}}, Mode::ExcavatorArm, false, {Role::Truck, Role::Excavator}, true},
        /* 18 */ {"", "", {{ShowStep::Object, Role::Excavator}, {ShowStep::Object, Role::Truck}}, Role::Truck, true, {{Role::Truck, KitSetting::TopSpeed, 20.0f}, {Role::Truck, KitSetting::BrakeTorque, 1000.0f}, {Role::Excavator, KitSetting::CannotControl, 0.0f}}, Mode::Driving, true, {Role::Truck}, false},
        /* 19 */ {"15", "", {{ShowStep::Object, Role::Truck}}, Role::Truck, false, {}, Mode::Driving, false, {Role::Truck}, false},
        /* 20 */ {"16", "", {{ShowStep::Object, Role::Excavator}}, Role::Excavator, false, {}, Mode::Driving, false, {Role::Excavator}, false},
        /* 21 */ {"", "", {{ShowStep::Object, Role::Truck}, {ShowStep::Object, Role::Excavator}}, Role::Excavator, true, {{Role::Truck, KitSetting::EngineVolume, 0.0f}, {Role::Truck, KitSetting::EngineToggle, 0.0f}, {Role::Excavator, KitSetting::CannotControl, 0.0f}, {Role::Truck, KitSetting::CannotControl, 0.0f}}, Mode::ExcavatorArm, false, {Role::Truck, Role::Excavator}, true},
        /* 22 */ {"", "", {{ShowStep::Object, Role::Excavator}, {ShowStep::Object, Role::Truck}}, Role::Truck, true, {{Role::Truck, KitSetting::TopSpeed, 40.0f}, {Role::Truck, KitSetting::BrakeTorque, 1000.0f}, {Role::Excavator, KitSetting::CannotControl, 0.0f}}, Mode::Driving, true, {Role::Truck}, false},
        /* 23 */ {"19", "", {{ShowStep::Object, Role::Excavator}}, Role::Excavator, false, {}, Mode::Driving, false, {Role::Excavator}, false},
        /* 24 */ {"20", "22", {{ShowStep::Object, Role::Forklift}}, Role::Forklift, true, {}, Mode::Driving, false, {Role::Forklift}, false},
        /* 25 */ {"", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckForklift}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 26 */ {"22", "22", {{ShowStep::Object, Role::Forklift}}, Role::Forklift, true, {}, Mode::Driving, false, {Role::Forklift}, false},
        /* 27 */ {"23", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckForklift}, {ShowStep::Object, Role::Gravel}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 28 */ {"24", "", {{ShowStep::Object, Role::Forklift}}, Role::Forklift, true, {}, Mode::Driving, false, {Role::Forklift}, false},
        /* 29 */ {"25", "", {{ShowStep::LoaderArea, Role::Loader}}, Role::Loader, false, {}, Mode::Driving, false, {Role::Loader}, false},
        /* 30 */ {"26", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckLoader}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 31 */ {"27", "", {{ShowStep::LoaderArea, Role::Loader}}, Role::Loader, false, {}, Mode::Driving, false, {Role::Loader}, false},
        /* 32 */ {"", "", {{ShowStep::Digger2, Role::Digger2}, {ShowStep::Object, Role::Loader}}, Role::Loader, true, {{Role::Loader, KitSetting::TopSpeed, 10.0f}}, Mode::Driving, true, {Role::Truck, Role::Excavator, Role::Loader}, false},
        /* 33 */ {"29", "", {{ShowStep::Object, Role::Truck}}, Role::Truck, false, {}, Mode::Driving, false, {Role::Truck}, false},
        /* 34 */ {"30", "", {{ShowStep::Object, Role::Excavator}}, Role::Excavator, false, {{Role::Excavator, KitSetting::TopSpeed, 40.0f}}, Mode::Driving, false, {Role::Excavator}, false},
        /* 35 */ {"31", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckExcavator}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 36 */ {"32", "", {{ShowStep::Object, Role::Excavator}}, Role::Excavator, false, {{Role::Excavator, KitSetting::TopSpeed, 40.0f}}, Mode::Driving, false, {Role::Excavator}, false},
        /* 37 */ {"33", "", {{ShowStep::Object, Role::Truck}}, Role::Truck, false, {}, Mode::Driving, false, {Role::Truck}, false},
        /* 38 */ {"34", "", {{ShowStep::Object, Role::Forklift}}, Role::Forklift, false, {}, Mode::Driving, false, {Role::Forklift}, false},
        /* 39 */ {"35", "", {{ShowStep::Object, Role::BigTruck}, {ShowStep::Object, Role::BigTruckForklift}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 40 */ {"36", "", {{ShowStep::Object, Role::Forklift}}, Role::Forklift, false, {}, Mode::Driving, false, {Role::Forklift}, false},
        /* 41 */ {"37", "", {{ShowStep::Object, Role::Forklift}}, Role::Forklift, false, {}, Mode::Driving, false, {Role::Forklift}, false},
        /* 42 */ {"38", "", {{ShowStep::Object, Role::BigTruckForklift}, {ShowStep::Object, Role::Car}, {ShowStep::Object, Role::BigTruck}}, Role::BigTruck, false, {}, Mode::Driving, false, {Role::BigTruck}, false},
        /* 43 */ {"39", "", {{ShowStep::Object, Role::Forklift}}, Role::Forklift, false, {}, Mode::Driving, false, {Role::Forklift}, false},
    }};
    return missions;
}

} // namespace gw
