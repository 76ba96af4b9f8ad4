#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/level/VehicleFollowing.h"

namespace gw {

// One mission's start points. Each flag moves its machine to the transform beside it (position
// and rotation) when the mission starts.
struct Positions {
    bool UsingTruckPosition = false;
    bool UsingExcavatorPosition = false;
    bool UsingWheelLoaderPosition = false;
    bool Usingbigtruckposition = false;
    bool UsingForklifterPosition = false;
    bool usingTractorposition = false;
    bool usingTrailerposition = false;
    Ref<Transform> ExcavatorPosition;
    Ref<Transform> TruckPosition;
    Ref<Transform> WheelLoaderPosition;
    Ref<Transform> BigTruckPosition;
    Ref<Transform> forklifter;
    Ref<Transform> tractorposition;
    Ref<Transform> trailerposition;
};

enum class Role;
enum class TipPose;
struct MissionSetup;

// The level director: shows the mission's machines and props, points the vehicle kit's cameras at
// the controlled machine, and switches between road driving and the three working modes.
class Control_Manager_Vorel : public Component, public VehicleFollowing {
  public:
    static inline Control_Manager_Vorel* instance = nullptr;

    std::vector<Positions> Levels;
    int Currlevel = 0;
    Ref<GameObject> VKTCmara;
    Ref<GameObject> VKTCanvas;
    Ref<GameObject> MiniMap;
    Ref<GameObject> Excavator;
    Ref<GameObject> truck;
    Ref<GameObject> Loader;
    Ref<GameObject> currentplayer;
    Ref<GameObject> Big_Truck;
    Ref<GameObject> forklifter;
    Ref<GameObject> Tractor;
    Ref<GameObject> trailor;
    std::vector<Ref<GameObject>> VKTObjs;
    std::vector<Ref<GameObject>> ExcavatorObjs;
    std::vector<Ref<GameObject>> TruckObjs;
    std::vector<Ref<GameObject>> LoaderObjs;
    Ref<GameObject> VKTUIbtn;
    Ref<GameObject> ExcavatorUIbtn;
    Ref<GameObject> TruckUIbtn;
    Ref<GameObject> LoaderUIbtn;
    Ref<Transform> levelfourSuccessPosition;
    Ref<Transform> levelEightSuccessPosition;
    Ref<GameObject> TuchText;
    Ref<GameObject> wheel_loader_object1;
    Ref<GameObject> wheel_loader_object2;
    Ref<GameObject> loadedmetrials;
    Ref<GameObject> BigTruck_object_loader;
    Ref<GameObject> BigTruck_object_truck;
    Ref<GameObject> BigTruck_Excavator;
    Ref<GameObject> BigTruck_Forklifter;
    Ref<GameObject> gravel1;
    Ref<GameObject> Car;
    Ref<GameObject> cutscene;
    Ref<GameObject> digger1;
    Ref<GameObject> digger2;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnVkt();
    void OnExcavator();
    void OnTruck();
    void OnLoader();
    void CheckVKT();
    void LevelSuccess();
    void LevelfourSuccessPosition();
    void LevelEightSuccessPosition();
    void setcamposition();

    // The machine the kit's orbit camera follows (the outcome manager silences its sounds).
    Transform* FollowedVehicle() const override;

  private:
    void RunSetup(const MissionSetup& setup);
    GameObject* ObjectOf(Role role) const;
    void ApplyStartPoint(Role role, const Positions& positions);
    void EnterArmMode(const std::vector<Ref<GameObject>>& group);
    void ShowOnly(const std::vector<Ref<GameObject>>* shown);
    void SelectControlType(int type);
    void HideModeButtons();
    bool PlayerIsWorkMachine() const;
    void SuccessPose(const Ref<Transform>& pose);
    // The tipping mission's success pose, when this mission parks its truck at `pose`.
    void TipPoseIf(TipPose pose, const Ref<Transform>& where);

    bool firstime = true;
};

} // namespace gw
