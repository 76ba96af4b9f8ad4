/*
 * Sets up a mission from its table entry and then moves the machines between road driving and arm
 * work. Awake hides machines and fixes the mission index; Start runs the setup, which shows
 * objects, picks the controlled machine, aims the cameras, applies settings, enters a mode and
 * places machines at their start points. The mode methods share one pattern: show one object
 * group, hide the others, adjust the buttons and choose a control type. The success methods look
 * the mission up again, so a call that does not fit the mission changes nothing.
 */
#include "game/level/Control_Manager_Vorel.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/MissionTable.h"
#include "game/level/VehicleKitLink.h"
#include "game/rigs/FreeLookCam.h"
#include "game/rigs/FreeLookCam1.h"
#include "game/shell/GlobalScripts.h"
#include "game/shell/SavedKeys.h"

namespace gw {

// Start-point records are plain nested objects in scene data.
template <> struct FieldCodec<Positions> {
    // Reads strictly: a key that is neither a flag nor a point throws, so a misspelt name in scene
    // data is reported instead of ignored. Keys that are absent leave their field as it was.
    static void FromJson(const nlohmann::json& j, Positions& p, const IdLookup& ids) {
        if (!j.is_object()) throw DataError{"a start-point record is an object", ""};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            try {
                if (bool* flag = Flag(p, key))
                    FieldCodec<bool>::FromJson(it.value(), *flag, ids);
                else if (Ref<Transform>* point = Point(p, key))
                    FieldCodec<Ref<Transform>>::FromJson(it.value(), *point, ids);
                else
                    throw DataError{"a start-point record has no field \"" + key + "\"", ""};
            } catch (DataError& e) {
                // Each level puts its own key in front on the way out, so the error ends up with a
                // path: a failure directly in the truck's point reads "/TruckPosition".
                e.where = "/" + key + e.where;
                throw;
            }
        }
    }
    static bool FromText(std::string_view, Positions&, const TextLookup&, std::string& error) {
        error = "start-point records cannot be set from a script";
        return false;
    }
    static std::string ToText(const Positions& p) {
        std::string s = "{";
        Positions copy = p; // the flag lookup hands out writable fields
        for (const char* name : kFlags)
            s += std::string(name) + "=" + FieldCodec<bool>::ToText(*Flag(copy, name)) + " ";
        return s + "}";
    }

  private:
    // ToText writes the flags in this order and dereferences the result of Flag unchecked, so each
    // name here must also have a line in Flag.
    static constexpr const char* kFlags[] = {"UsingTruckPosition",       "UsingExcavatorPosition",
                                             "UsingWheelLoaderPosition", "Usingbigtruckposition",
                                             "UsingForklifterPosition",  "usingTractorposition",
                                             "usingTrailerposition"};
    // Null means "not a flag", which is how FromJson knows to try Point next.
    static bool* Flag(Positions& p, std::string_view k) {
        if (k == "UsingTruckPosition") return &p.UsingTruckPosition;
        if (k == "UsingExcavatorPosition") return &p.UsingExcavatorPosition;
        if (k == "UsingWheelLoaderPosition") return &p.UsingWheelLoaderPosition;
        if (k == "Usingbigtruckposition") return &p.Usingbigtruckposition;
        if (k == "UsingForklifterPosition") return &p.UsingForklifterPosition;
        if (k == "usingTractorposition") return &p.usingTractorposition;
        if (k == "usingTrailerposition") return &p.usingTrailerposition;
        return nullptr;
    }
    static Ref<Transform>* Point(Positions& p, std::string_view k) {
        if (k == "ExcavatorPosition") return &p.ExcavatorPosition;
        if (k == "TruckPosition") return &p.TruckPosition;
        if (k == "WheelLoaderPosition") return &p.WheelLoaderPosition;
        if (k == "BigTruckPosition") return &p.BigTruckPosition;
        if (k == "forklifter") return &p.forklifter;
        if (k == "tractorposition") return &p.tractorposition;
        if (k == "trailerposition") return &p.trailerposition;
        return nullptr;
    }
};

GW_COMPONENT(Control_Manager_Vorel) {
    using C = Control_Manager_Vorel;
    // The ops are callable by name; setcamposition has to be among them because RunSetup schedules
    // it through Invoke.
    t.field("Levels", &C::Levels)
        .field("Currlevel", &C::Currlevel)
        .field("VKTCmara", &C::VKTCmara)
        .field("VKTCanvas", &C::VKTCanvas)
        .field("MiniMap", &C::MiniMap)
        .field("Excavator", &C::Excavator)
        .field("truck", &C::truck)
        .field("Loader", &C::Loader)
        .field("currentplayer", &C::currentplayer)
        .field("Big_Truck", &C::Big_Truck)
        .field("forklifter", &C::forklifter)
        .field("Tractor", &C::Tractor)
        .field("trailor", &C::trailor)
        .field("VKTObjs", &C::VKTObjs)
        .field("ExcavatorObjs", &C::ExcavatorObjs)
        .field("TruckObjs", &C::TruckObjs)
        .field("LoaderObjs", &C::LoaderObjs)
        .field("VKTUIbtn", &C::VKTUIbtn)
        .field("ExcavatorUIbtn", &C::ExcavatorUIbtn)
        .field("TruckUIbtn", &C::TruckUIbtn)
        .field("LoaderUIbtn", &C::LoaderUIbtn)
        .field("levelfourSuccessPosition", &C::levelfourSuccessPosition)
        .field("levelEightSuccessPosition", &C::levelEightSuccessPosition)
        .field("TuchText", &C::TuchText)
        .field("wheel_loader_object1", &C::wheel_loader_object1)
        .field("wheel_loader_object2", &C::wheel_loader_object2)
        .field("loadedmetrials", &C::loadedmetrials)
        .field("BigTruck_object_loader", &C::BigTruck_object_loader)
        .field("BigTruck_object_truck", &C::BigTruck_object_truck)
        .field("BigTruck_Excavator", &C::BigTruck_Excavator)
        .field("BigTruck_Forklifter", &C::BigTruck_Forklifter)
        .field("gravel1", &C::gravel1)
        .field("Car", &C::Car)
        .field("cutscene", &C::cutscene)
        .field("digger1", &C::digger1)
        .field("digger2", &C::digger2)
        .op("OnVkt", &C::OnVkt)
        .op("OnExcavator", &C::OnExcavator)
        .op("OnTruck", &C::OnTruck)
        .op("OnLoader", &C::OnLoader)
        .op("CheckVKT", &C::CheckVKT)
        .op("LevelSuccess", &C::LevelSuccess)
        .op("LevelfourSuccessPosition", &C::LevelfourSuccessPosition)
        .op("LevelEightSuccessPosition", &C::LevelEightSuccessPosition)
        .op("setcamposition", &C::setcamposition);
}

namespace {
// Lets callers pass references the scene has left unset; those are skipped.
void SetActive(const Ref<GameObject>& o, bool value) {
    if (o) o->SetActive(value);
}
} // namespace

// Hides the machines first so that RunSetup, called from Start, shows just those the mission
// lists. Tractor and trailor are not hidden here and keep the state the scene gave them.
void Control_Manager_Vorel::Awake() {
    instance = this;
    firstime = true;
    Currlevel = GlobalScripts::CurrLevelIndex;
    SetActive(Big_Truck, false);
    SetActive(Excavator, false);
    SetActive(truck, false);
    SetActive(forklifter, false);
    if (Loader) Loader->SetActive(false);
}

void Control_Manager_Vorel::OnDestroy() {
    // Clears the pointer only if it is still this one, so a director that woke later is not lost
    // when an older one is destroyed.
    if (instance == this) instance = nullptr;
}

void Control_Manager_Vorel::Start() {
    if (SavedKeys::snowscene.Get() == 0) SetActive(cutscene, true);
    // With no setup for the mission, no mode is entered and the machines hidden in Awake stay
    // hidden.
    if (const MissionSetup* setup = MissionSetupOf(Currlevel)) RunSetup(*setup);
}

// Translates a role from the mission table into this scene's object. The result is null when the
// scene leaves that reference unset, so callers have to allow for it.
GameObject* Control_Manager_Vorel::ObjectOf(Role role) const {
    switch (role) {
    case Role::Tractor:
        return Tractor.get();
    case Role::Trailer:
        return trailor.get();
    case Role::Truck:
        return truck.get();
    case Role::Excavator:
        return Excavator.get();
    case Role::Loader:
        return Loader.get();
    case Role::BigTruck:
        return Big_Truck.get();
    case Role::Forklift:
        return forklifter.get();
    case Role::LoadedMaterials:
        return loadedmetrials.get();
    case Role::BigTruckLoader:
        return BigTruck_object_loader.get();
    case Role::BigTruckTruck:
        return BigTruck_object_truck.get();
    case Role::BigTruckExcavator:
        return BigTruck_Excavator.get();
    case Role::BigTruckForklift:
        return BigTruck_Forklifter.get();
    case Role::Gravel:
        return gravel1.get();
    case Role::Car:
        return Car.get();
    case Role::Digger2:
        return digger2.get();
    }
    return nullptr;
}

// The order matters: the controlled machine is chosen before the cameras and the mode use it, and
// the mode runs before the truck button is hidden.
void Control_Manager_Vorel::RunSetup(const MissionSetup& setup) {
    if (!setup.log.empty()) Debug::Log(setup.log);
    for (const Shown& s : setup.shown) {
        switch (s.step) {
        case ShowStep::Object:
            SetActive(ObjectOf(s.role), true);
            break;
        case ShowStep::LoaderArea:
            SetActive(Loader, true);
            SetActive(wheel_loader_object1, false);
            SetActive(wheel_loader_object2, true);
            break;
        // Unlike an Object step with the Digger2 role, this step also hides digger1, so one digger
        // replaces the other.
        case ShowStep::Digger2:
            SetActive(digger2, true);
            SetActive(digger1, false);
            break;
        }
    }
    // Must come before OnExcavator or OnVkt below: both use PlayerIsWorkMachine, which reads
    // currentplayer to decide whether to touch the mode buttons.
    currentplayer = ObjectOf(setup.controlled);
    if (setup.chase) VehicleKitLink::ChaseTarget(VKTCmara.get(), currentplayer.get());
    // Set for every setup, with or without chase, because FollowedVehicle reads this target back.
    // A null player passes a null target.
    VehicleKitLink::ShowcaseTarget(VKTCmara.get(), currentplayer ? currentplayer->transform() : nullptr);
    // Each setting names its own machine, so a setup can adjust one the player does not control.
    // They are applied in table order.
    for (const Setting& s : setup.settings) {
        GameObject* machine = ObjectOf(s.machine);
        switch (s.setting) {
        case KitSetting::CannotControl:
            VehicleKitLink::SetCanControl(machine, false);
            break;
        case KitSetting::TopSpeed:
            VehicleKitLink::SetTopSpeed(machine, s.value);
            break;
        case KitSetting::BrakeTorque:
            VehicleKitLink::SetBrakeTorque(machine, s.value);
            break;
        case KitSetting::EngineVolume:
            VehicleKitLink::SetEngineVolume(machine, s.value);
            break;
        case KitSetting::EngineToggle:
            VehicleKitLink::ToggleEngine(machine);
            break;
        case KitSetting::CameraDistance:
            VehicleKitLink::SetCameraDistance(machine, s.value);
            break;
        }
    }
    if (setup.mode == Mode::ExcavatorArm)
        OnExcavator();
    else
        OnVkt();
    // Done after the mode call because the mode hides the buttons only for the excavator, truck or
    // loader; this covers missions with another controlled machine.
    if (setup.hideTruckButton) SetActive(TruckUIbtn, false);
    if (!setup.logAfterMode.empty()) Debug::Log(setup.logAfterMode);
    // The cast also rejects negative indexes: -1 becomes a huge unsigned value and fails the test.
    // With 5 records, indexes 0 to 4 are used and 5 takes the else branch.
    if (static_cast<size_t>(Currlevel) < Levels.size()) {
        for (Role role : setup.startPoints)
            ApplyStartPoint(role, Levels[static_cast<size_t>(Currlevel)]);
    } else {
        // A scene without a record for the mission leaves every machine where it was placed.
        Debug::Log("Control_Manager_Vorel: no start points for mission " + std::to_string(Currlevel));
    }
    // The orbit is applied two seconds later by name, so setcamposition takes no arguments and
    // looks the setup up again.
    if (setup.cameraOrbit) Invoke("setcamposition", 2.0f);
}

// Pairs a role with its flag and point in the record. Roles that have no start point, such as Car
// or Gravel, return without moving anything.
void Control_Manager_Vorel::ApplyStartPoint(Role role, const Positions& p) {
    bool use = false;
    const Ref<Transform>* point = nullptr;
    switch (role) {
    case Role::Tractor:
        use = p.usingTractorposition, point = &p.tractorposition;
        break;
    case Role::Trailer:
        use = p.usingTrailerposition, point = &p.trailerposition;
        break;
    case Role::Loader:
        use = p.UsingWheelLoaderPosition, point = &p.WheelLoaderPosition;
        break;
    case Role::BigTruck:
        use = p.Usingbigtruckposition, point = &p.BigTruckPosition;
        break;
    case Role::Truck:
        use = p.UsingTruckPosition, point = &p.TruckPosition;
        break;
    case Role::Excavator:
        use = p.UsingExcavatorPosition, point = &p.ExcavatorPosition;
        break;
    case Role::Forklift:
        use = p.UsingForklifterPosition, point = &p.forklifter;
        break;
    default:
        return;
    }
    GameObject* machine = ObjectOf(role);
    // All three are needed: a flag switched on without a point, or a point without its flag,
    // leaves the machine where the scene placed it.
    if (!use || !machine || !*point) return;
    VehicleKitLink::Place(machine, (*point)->position(), (*point)->rotation());
}

// Asks the camera for its target instead of returning currentplayer, so the answer follows
// whatever the camera was last pointed at.
Transform* Control_Manager_Vorel::FollowedVehicle() const {
    return VehicleKitLink::ShowcaseTargetOf(VKTCmara.get());
}

void Control_Manager_Vorel::setcamposition() {
    const MissionSetup* setup = MissionSetupOf(GlobalScripts::CurrLevelIndex);
    // Tested again because the lookup uses the global mission index, not the Currlevel that
    // RunSetup worked from.
    if (setup && setup->cameraOrbit)
        VehicleKitLink::SetOrbit(VKTCmara.get(), setup->cameraOrbit->horizontal,
                                 setup->cameraOrbit->vertical);
}

// --- control modes ------------------------------------------------------------------------------

void Control_Manager_Vorel::ShowOnly(const std::vector<Ref<GameObject>>* shown) {
    // Groups are told apart by address, not content. Null matches none and hides all three; an
    // object listed in two groups ends with the state set by the later group.
    for (const auto* group : {&ExcavatorObjs, &TruckObjs, &LoaderObjs})
        for (const auto& o : *group)
            SetActive(o, group == shown);
}

void Control_Manager_Vorel::SelectControlType(int type) {
    VehicleKitLink::SelectControlType(VKTCanvas.get(), type);
}

// The loader button is optional in a scene; an unset one is simply skipped.
void Control_Manager_Vorel::HideModeButtons() {
    SetActive(ExcavatorUIbtn, false);
    SetActive(TruckUIbtn, false);
    SetActive(LoaderUIbtn, false);
}

// True when the player drives one of the three machines that have an arm mode. The null test comes
// first, since an unset player would otherwise equal an unset machine.
bool Control_Manager_Vorel::PlayerIsWorkMachine() const {
    const GameObject* player = currentplayer.get();
    return player && (player == Excavator.get() || player == truck.get() || player == Loader.get());
}

// Enters road driving: shows the road objects and hides all three arm groups. For a work machine
// it hides the road button too, as that mode is already on.
void Control_Manager_Vorel::OnVkt() {
    GlobalScripts::OnVKT = true;
    for (const auto& o : VKTObjs)
        SetActive(o, true);
    ShowOnly(nullptr);
    if (PlayerIsWorkMachine()) {
        SetActive(VKTUIbtn, false);
        HideModeButtons();
    }
    // Only 0 and 2 select a control type here; with another value, such as 1, the current type
    // stays.
    if (GlobalScripts::DriveSetting == 0) SelectControlType(0);
    if (GlobalScripts::DriveSetting == 2) SelectControlType(2);
}

// The group must be the member vector itself, passed by reference: ShowOnly compares addresses, so
// a copy would match nothing and hide every arm group.
void Control_Manager_Vorel::EnterArmMode(const std::vector<Ref<GameObject>>& group) {
    GlobalScripts::OnVKT = false;
    for (const auto& o : VKTObjs)
        SetActive(o, false);
    ShowOnly(&group);
    if (PlayerIsWorkMachine()) {
        SetActive(VKTUIbtn, true);
        HideModeButtons();
    }
    // Arm modes use type 0 whatever DriveSetting says; OnVkt applies the setting again for values
    // 0 and 2.
    SelectControlType(0);
}

void Control_Manager_Vorel::OnExcavator() {
    EnterArmMode(ExcavatorObjs);
    // The rig is found by position, so the order of ExcavatorObjs in the scene matters. A short
    // list or an unset entry skips the rotation, but the mode is still entered.
    if (ExcavatorObjs.size() > 2 && ExcavatorObjs[2]) {
        GameObject* rig = ExcavatorObjs[2].get();
        if (auto* boom = rig->GetComponent<FreeLookCam>()) boom->SetRotation(Excavator.get(), 0.0f, firstime);
        if (auto* arm = rig->GetComponent<FreeLookCam1>())
            arm->SetTruckRotation(Excavator.get(), 0.0f, firstime);
    }
    // The flag is shared by the three arm modes: OnExcavator followed by OnTruck passes true to
    // the first and false to the second.
    firstime = false;
}

// Same pattern as OnExcavator, but the truck's rig is the entry at index 1.
void Control_Manager_Vorel::OnTruck() {
    EnterArmMode(TruckObjs);
    if (TruckObjs.size() > 1 && TruckObjs[1])
        if (auto* bed = TruckObjs[1]->GetComponent<FreeLookCam1>())
            bed->SetTruckRotation(truck.get(), 0.0f, firstime);
    firstime = false;
}

// Here the rig is the first entry of LoaderObjs.
void Control_Manager_Vorel::OnLoader() {
    EnterArmMode(LoaderObjs);
    if (!LoaderObjs.empty() && LoaderObjs[0])
        if (auto* arm = LoaderObjs[0]->GetComponent<FreeLookCam1>())
            arm->SetTruckRotation(Loader.get(), 0.0f, firstime);
    firstime = false;
}

void Control_Manager_Vorel::CheckVKT() {
    if (!GlobalScripts::OnVKT || GlobalScripts::DriveSetting != 0) return;
    // Shows the entries at indexes 2 and 3, as far as they exist: a list of three has only index 2
    // shown.
    for (size_t i = 2; i < 4 && i < VKTObjs.size(); ++i)
        SetActive(VKTObjs[i], true);
}

// --- success poses ------------------------------------------------------------------------------

void Control_Manager_Vorel::LevelSuccess() {
    const MissionSetup* setup = MissionSetupOf(Currlevel);
    // Missions that do not end in this pose leave the machine drivable, even if a scene event
    // calls the op.
    if (!setup || !setup->endsInSuccessPose) return;
    GameObject* player = currentplayer.get();
    VehicleKitLink::SetBrakeInput(player, 20000.0f);
    VehicleKitLink::SetCanControl(player, false);
    VehicleKitLink::EnableShowcase(VKTCmara.get());
    VehicleKitLink::SetWheelView(VKTCmara.get());
    VehicleKitLink::ToggleEngine(player);
    VehicleKitLink::RemoveChaseTarget(VKTCmara.get());
}

// Poses the truck, whatever currentplayer is. An unset pose skips only the move; the truck is
// still braked and loses control where it stands.
void Control_Manager_Vorel::SuccessPose(const Ref<Transform>& pose) {
    if (pose) VehicleKitLink::Place(truck.get(), pose->position(), pose->rotation());
    // Must run before the road button is hidden below, because entering the arm mode shows that
    // button when the player drives a work machine.
    OnTruck();
    VehicleKitLink::SetBrakeInput(truck.get(), 2000.0f);
    VehicleKitLink::SetCanControl(truck.get(), false);
    SetActive(VKTUIbtn, false);
    VehicleKitLink::SetWheelView(VKTCmara.get());
}

void Control_Manager_Vorel::LevelfourSuccessPosition() {
    TipPoseIf(TipPose::LevelFour, levelfourSuccessPosition);
}

void Control_Manager_Vorel::LevelEightSuccessPosition() {
    TipPoseIf(TipPose::LevelEight, levelEightSuccessPosition);
}

// Both pose ops come through here, and at most one fits a mission. SuccessCondition must already
// be true, which the checkpoint sees to before it calls.
void Control_Manager_Vorel::TipPoseIf(TipPose pose, const Ref<Transform>& where) {
    const MissionSetup* setup = MissionSetupOf(Currlevel);
    if (setup && setup->tipPose == pose && GlobalScripts::SuccessCondition) SuccessPose(where);
}

} // namespace gw
