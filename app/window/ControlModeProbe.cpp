/*
 * Reads the scene to tell which control mode the game is in and which machine that mode works.
 * Both lookups try the active FreeLookCam1 rigs before the vehicle manager, so an operating rig
 * outranks driving, and nothing is remembered between calls.
 */
#include "app/window/ControlModeProbe.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/rigs/FreeLookCam1.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"

namespace gw {

ControlsTable::Mode ControlModeProbe::Probe(const World& world) {
    for (const FreeLookCam1* rig : world.FindObjectsOfType<FreeLookCam1>()) {
        if (!rig->isActiveAndEnabled()) continue;
        // A rig with none of these three flags set decides nothing, and the search goes on to the
        // next.
        if (rig->checkforExcavatoronly) return ControlsTable::ExcavatorArm;
        if (rig->checkfortruckonly) return ControlsTable::TruckBed;
        if (rig->checkforWheelLoaderonly) return ControlsTable::LoaderArm;
    }
    if (const VehicleSceneManager* vehicles = VehicleSceneManager::Instance()) {
        const VehicleController* driven = vehicles->activePlayerVehicle();
        const Control_Manager_Vorel* director = Control_Manager_Vorel::instance;
        // The forklift is known by being the director's own object; without a driven vehicle or a
        // director the answer is plain Driving.
        if (driven && director && driven->gameObject() == director->forklifter.get())
            return ControlsTable::Forklift;
        return ControlsTable::Driving;
    }
    for (const Camera* c : world.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) return ControlsTable::FirstPerson;
    return ControlsTable::Everywhere;
}

Transform* ControlModeProbe::Machine(const World& world, ControlsTable::Mode mode, Transform** cab) {
    if (cab) *cab = nullptr;
    if (!ControlsTable::WorksAMachine(mode)) return nullptr;
    for (const FreeLookCam1* rig : world.FindObjectsOfType<FreeLookCam1>()) {
        if (!rig->isActiveAndEnabled() || !rig->target) continue;
        Transform* part = rig->target.get();
        // Climbs until the part sits directly under the root: from a target at root/Cab/Seat it
        // stops at Cab. A target that is itself the root stays put and gives no cab.
        while (part->parent() && part->parent()->parent())
            part = part->parent();
        if (cab && part->parent() && part->gameObject()->name.find("Cab") != std::string::npos) *cab = part;
        return part->root();
    }
    if (const VehicleSceneManager* vehicles = VehicleSceneManager::Instance())
        if (const VehicleController* driven = vehicles->activePlayerVehicle()) return driven->transform();
    return nullptr;
}

} // namespace gw
