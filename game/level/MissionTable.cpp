/*
 * Keeps the fixed set-up of missions 0 to 43 as one constant table and hands out rows from it.
 * Missions() builds the table on its first call and returns the same object afterwards;
 * MissionSetupOf checks a mission number and then uses it directly as the row index. The position
 * of a row is therefore its mission number, and the number in front of it is only a label:
 * inserting or moving a row renumbers those after it. The three helpers above the table build the
 * entries of its shown lists. Nothing here acts on the scene; the rows are only data to be read.
 */
#include "game/level/MissionTable.h"

namespace gw {
namespace {
// Builds the plain entry, which concerns one role's object and nothing around it. A row lists
// several of these when it needs more than one object: mission 2 holds {Object, Trailer} followed
// by {Object, LoadedMaterials}. The braces fill Shown by position, so the step must stay before
// the role, as in the declaration.
Shown Show(Role role) {
    return {ShowStep::Object, role};
}
// Stands for the loader together with the swap of its surroundings, so a row using it needs no
// separate Show(Role::Loader). Missions 4, 6, 8, 10, 29 and 31 use this entry. Missions 7 and 32
// use Show(Role::Loader) instead, which names the loader alone and leaves the surroundings out;
// exchanging one for the other changes the scenery as well as the machine.
Shown LoaderArea() {
    return {ShowStep::LoaderArea, Role::Loader};
}
// ShowStep::Digger2 and Role::Digger2 are separate enumerators that share a name: the first
// selects the swap of digging spots, the second fills the role. Mission 32 is the one row that
// uses this entry, and it adds Show(Role::Loader) after it because this step does not cover the
// loader.
Shown SecondDiggingSpot() {
    return {ShowStep::Digger2, Role::Digger2};
}
} // namespace

// One row per mission; a field a row leaves out keeps the default its declaration gives.
const std::array<MissionSetup, kMissionTableSize>& Missions() {
    // clang-format off
    static const std::array<MissionSetup, kMissionTableSize> missions{{
        /*  0 */ {.log = "0000", .shown = {Show(Role::Tractor)}, .controlled = Role::Tractor, .startPoints = {Role::Tractor}},
        /*  1 */ {.log = "llll", .shown = {Show(Role::Trailer)}, .controlled = Role::Trailer, .startPoints = {Role::Trailer}},
        /*  2 */ {.log = "2222", .shown = {Show(Role::Trailer), Show(Role::LoadedMaterials)}, .controlled = Role::Trailer, .startPoints = {Role::Trailer}},
        /*  3 */ {.log = "2222", .shown = {Show(Role::Trailer)}, .controlled = Role::Trailer, .startPoints = {Role::Trailer}},
        /*  4 */ {.log = "0000", .shown = {LoaderArea()}, .controlled = Role::Loader, .startPoints = {Role::Loader}, .endsInSuccessPose = true},
        /*  5 */ {.log = "llll", .shown = {Show(Role::BigTruck), Show(Role::BigTruckLoader)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}, .endsInSuccessPose = true},
        /*  6 */ {.log = "2222", .shown = {LoaderArea()}, .controlled = Role::Loader, .startPoints = {Role::Loader}},
        /*  7 */ {.shown = {Show(Role::Excavator), Show(Role::Truck), Show(Role::Loader)}, .controlled = Role::Loader, .chase = true, .settings = {{Role::Excavator, KitSetting::CannotControl}, {Role::Truck, KitSetting::CannotControl}, {Role::Loader, KitSetting::TopSpeed, 10.0f}}, .hideTruckButton = true, .startPoints = {Role::Truck, Role::Excavator, Role::Loader}, .endsInSuccessPose = true},
        /*  8 */ {.log = "4444", .shown = {LoaderArea()}, .controlled = Role::Loader, .startPoints = {Role::Loader}, .endsInSuccessPose = true},
        /*  9 */ {.log = "5555", .shown = {Show(Role::BigTruck), Show(Role::BigTruckLoader)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}, .endsInSuccessPose = true},
        /* 10 */ {.log = "666", .shown = {LoaderArea()}, .controlled = Role::Loader, .startPoints = {Role::Loader}},
        /* 11 */ {.log = "777", .shown = {Show(Role::Truck)}, .controlled = Role::Truck, .startPoints = {Role::Truck}},
        /* 12 */ {.log = "888", .shown = {Show(Role::BigTruck), Show(Role::BigTruckTruck)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}},
        /* 13 */ {.log = "99999", .shown = {Show(Role::Truck)}, .controlled = Role::Truck, .startPoints = {Role::Truck}, .startHint = "Keep between the walls: a touch ends the run. Follow the arrow to the depot gate."},
        /* 14 */ {.log = "10", .shown = {Show(Role::Excavator)}, .controlled = Role::Excavator, .startPoints = {Role::Excavator}},
        /* 15 */ {.log = "11", .shown = {Show(Role::BigTruck), Show(Role::BigTruckExcavator)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}},
        /* 16 */ {.log = "12", .shown = {Show(Role::Excavator)}, .controlled = Role::Excavator, .startPoints = {Role::Excavator}},
        /* 17 */ {.shown = {Show(Role::Truck), Show(Role::Excavator)}, .controlled = Role::Excavator, .chase = true, .settings = {{Role::Truck, KitSetting::EngineVolume, 0.0f}, {Role::Truck, KitSetting::EngineToggle}, {Role::Truck, KitSetting::CannotControl}, {Role::Excavator, KitSetting::CameraDistance, 15.0f}}, .mode = Mode::ExcavatorArm, .startPoints = {Role::Truck, Role::Excavator}, .cameraOrbit = Orbit{0.0f, 10.0f}, .startHint = "Curl the bucket into the ground, then swing over the truck to tip it."},
        /* 18 */ {.shown = {Show(Role::Excavator), Show(Role::Truck)}, .controlled = Role::Truck, .chase = true, .settings = {{Role::Truck, KitSetting::TopSpeed, 20.0f}, {Role::Truck, KitSetting::BrakeTorque, 1000.0f}, {Role::Excavator, KitSetting::CannotControl}}, .hideTruckButton = true, .startPoints = {Role::Truck}, .tipPose = TipPose::LevelFour},
        /* 19 */ {.log = "15", .shown = {Show(Role::Truck)}, .controlled = Role::Truck, .startPoints = {Role::Truck}},
        /* 20 */ {.log = "16", .shown = {Show(Role::Excavator)}, .controlled = Role::Excavator, .startPoints = {Role::Excavator}},
        /* 21 */ {.shown = {Show(Role::Truck), Show(Role::Excavator)}, .controlled = Role::Excavator, .chase = true, .settings = {{Role::Truck, KitSetting::EngineVolume, 0.0f}, {Role::Truck, KitSetting::EngineToggle}, {Role::Excavator, KitSetting::CannotControl}, {Role::Truck, KitSetting::CannotControl}}, .mode = Mode::ExcavatorArm, .startPoints = {Role::Truck, Role::Excavator}, .cameraOrbit = Orbit{222.0f, 21.0f}},
        /* 22 */ {.shown = {Show(Role::Excavator), Show(Role::Truck)}, .controlled = Role::Truck, .chase = true, .settings = {{Role::Truck, KitSetting::TopSpeed, 40.0f}, {Role::Truck, KitSetting::BrakeTorque, 1000.0f}, {Role::Excavator, KitSetting::CannotControl}}, .hideTruckButton = true, .startPoints = {Role::Truck}, .tipPose = TipPose::LevelEight},
        /* 23 */ {.log = "19", .shown = {Show(Role::Excavator)}, .controlled = Role::Excavator, .startPoints = {Role::Excavator}},
        /* 24 */ {.log = "20", .logAfterMode = "22", .shown = {Show(Role::Forklift)}, .controlled = Role::Forklift, .chase = true, .startPoints = {Role::Forklift}},
        /* 25 */ {.shown = {Show(Role::BigTruck), Show(Role::BigTruckForklift)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}},
        /* 26 */ {.log = "22", .logAfterMode = "22", .shown = {Show(Role::Forklift)}, .controlled = Role::Forklift, .chase = true, .startPoints = {Role::Forklift}},
        /* 27 */ {.log = "23", .shown = {Show(Role::BigTruck), Show(Role::BigTruckForklift), Show(Role::Gravel)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}},
        /* 28 */ {.log = "24", .shown = {Show(Role::Forklift)}, .controlled = Role::Forklift, .chase = true, .startPoints = {Role::Forklift}},
        /* 29 */ {.log = "25", .shown = {LoaderArea()}, .controlled = Role::Loader, .startPoints = {Role::Loader}},
        /* 30 */ {.log = "26", .shown = {Show(Role::BigTruck), Show(Role::BigTruckLoader)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}},
        /* 31 */ {.log = "27", .shown = {LoaderArea()}, .controlled = Role::Loader, .startPoints = {Role::Loader}},
        /* 32 */ {.shown = {SecondDiggingSpot(), Show(Role::Loader)}, .controlled = Role::Loader, .chase = true, .settings = {{Role::Loader, KitSetting::TopSpeed, 10.0f}}, .hideTruckButton = true, .startPoints = {Role::Truck, Role::Excavator, Role::Loader}},
        /* 33 */ {.log = "29", .shown = {Show(Role::Truck)}, .controlled = Role::Truck, .startPoints = {Role::Truck}},
        /* 34 */ {.log = "30", .shown = {Show(Role::Excavator)}, .controlled = Role::Excavator, .settings = {{Role::Excavator, KitSetting::TopSpeed, 40.0f}}, .startPoints = {Role::Excavator}},
        /* 35 */ {.log = "31", .shown = {Show(Role::BigTruck), Show(Role::BigTruckExcavator)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}},
        /* 36 */ {.log = "32", .shown = {Show(Role::Excavator)}, .controlled = Role::Excavator, .settings = {{Role::Excavator, KitSetting::TopSpeed, 40.0f}}, .startPoints = {Role::Excavator}},
        /* 37 */ {.log = "33", .shown = {Show(Role::Truck)}, .controlled = Role::Truck, .startPoints = {Role::Truck}},
        /* 38 */ {.log = "34", .shown = {Show(Role::Forklift)}, .controlled = Role::Forklift, .startPoints = {Role::Forklift}},
        /* 39 */ {.log = "35", .shown = {Show(Role::BigTruck), Show(Role::BigTruckForklift)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}},
        /* 40 */ {.log = "36", .shown = {Show(Role::Forklift)}, .controlled = Role::Forklift, .startPoints = {Role::Forklift}},
        /* 41 */ {.log = "37", .shown = {Show(Role::Forklift)}, .controlled = Role::Forklift, .startPoints = {Role::Forklift}},
        /* 42 */ {.log = "38", .shown = {Show(Role::BigTruckForklift), Show(Role::Car), Show(Role::BigTruck)}, .controlled = Role::BigTruck, .startPoints = {Role::BigTruck}},
        /* 43 */ {.log = "39", .shown = {Show(Role::Forklift)}, .controlled = Role::Forklift, .startPoints = {Role::Forklift}},
    }};
    // clang-format on
    return missions;
}

// The pointer leads into the static table, so it stays valid once returned, must not be deleted
// and gives read access only. Two calls with the same number give the same address. A caller has
// to test for nullptr before reading a field, since a number outside the table yields no default
// row. Panels_Vorel::kMissionCount is a separate constant that also holds 44; adding a mission
// means changing both, or the next button and this lookup disagree about which mission is the
// last.
const MissionSetup* MissionSetupOf(int mission) {
    // The size is cast to int so that both comparisons are signed. Mission 43 passes, while 44 and
    // -1 both give nullptr. Without the test for negative numbers, the cast to size_t below would
    // turn -1 into a huge index.
    if (mission < 0 || mission >= static_cast<int>(kMissionTableSize)) return nullptr;
    // std::array's operator[] is not required to check its index, so the range test above must
    // stay in front of this line. For mission 18 this is the nineteenth row, the one that controls
    // the truck with a top speed of 20 and a brake torque of 1000.
    return &Missions()[static_cast<size_t>(mission)];
}

} // namespace gw
