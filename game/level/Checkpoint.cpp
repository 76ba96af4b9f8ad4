/*
 * Turns a qualifying machine's entry into the trigger into one objective count and, where the
 * mission's setup asks for it, a success pose. Start finds the director by tag; OnTriggerEnter
 * then disarms the checkpoint, queues the count and the re-arming by name, calls the director, and
 * hides the object last. Without a director or a setup the count still goes through.
 */
#include "game/level/Checkpoint.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/level/MissionTable.h"
#include "game/level/StatmentView.h"
#include "game/level/VehicleKitLink.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

GW_COMPONENT(Checkpoint) {
    t.field("temp", &Checkpoint::temp)
        .op("setcheck", &Checkpoint::setcheck)
        .op("success", &Checkpoint::success);
}

namespace {
constexpr const char* kDirectorTag = "Control_ManagerView";
// What the machine's brake input is set to when it is parked at the end of a tipping mission.
constexpr float kParkedBrake = 200.0f;
} // namespace

void Checkpoint::Start() {
    temp = World::Current().FindWithTag(kDirectorTag);
}

bool Checkpoint::Qualifies(const GameObject& entering) {
    return entering.name == "Truck" || entering.name == "Excavator" || entering.name == "wheel loader";
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    GameObject* entering = other.gameObject();
    // The name is tested on the entering object itself, not its root, so a differently named child
    // collider is ignored.
    if (!entering || !Qualifies(*entering) || !CheckOneTime) return;
    CheckOneTime = false;
    // Both requests are timers, so they still run after this object hides itself below.
    Invoke("success", 0.0f);
    Control_Manager_Vorel* director = temp ? temp->GetComponent<Control_Manager_Vorel>() : nullptr;
    const MissionSetup* setup = MissionSetupOf(GlobalScripts::CurrLevelIndex);
    if (setup && setup->endsInSuccessPose) {
        Debug::Log("chlo");
        if (director) director->LevelSuccess();
        Debug::Log("chlo1");
    }
    Invoke("setcheck", 0.0f);
    Debug::Log("chlo2");
    if (setup && setup->tipPose != TipPose::None) {
        // Must be set before the pose calls below: the director checks this flag and does nothing
        // while it is false.
        GlobalScripts::SuccessCondition = true;
        if (setup->tipPose == TipPose::LevelFour) {
            Debug::Log("19 mn chalta?");
            if (director) director->LevelfourSuccessPosition();
        } else if (director) {
            director->LevelEightSuccessPosition();
        }
        // The brake goes to the root of the entering object's hierarchy.
        VehicleKitLink::SetBrakeInput(entering->transform()->root()->gameObject(), kParkedBrake);
    }
    gameObject()->SetActive(false);
}

void Checkpoint::setcheck() {
    CheckOneTime = true;
}

void Checkpoint::success() {
    if (StatmentView* view = StatmentView::instance.get()) view->EnemyKilled();
}

} // namespace gw
