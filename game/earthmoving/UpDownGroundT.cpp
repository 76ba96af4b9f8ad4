/*
 * Runs the dig, load and unload cycle of the earthmoving missions. Awake picks the terrain, Start
 * resets the shared flags and copies the terrain, and Update then acts on the GlobalScripts flags
 * for contacts and angles: a dig fills the bucket, a dump moves the load into the truck or onto
 * the ground, and a tipped truck empties in a coroutine. Mission numbers choose the terrain, the
 * set of piles and what counts as success. ResetTerrain puts the copied ground back.
 */
#include "game/earthmoving/UpDownGroundT.h"

#include <array>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/earthmoving/DigWindow.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/level/Manager_Vorel.h"
#include "game/level/StatmentView.h"
#include "game/level/VehicleKitLink.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

GW_COMPONENT(UpDownGroundT) {
    using U = UpDownGroundT;
    // The names that this class passes to Invoke (particalsoff, AudioOff and Success) are spelled
    // exactly as the ops registered here.
    t.field("TestWithMouse", &U::TestWithMouse)
        .field("myTerrain", &U::myTerrain)
        .field("Terrain", &U::Terrain)
        .field("SmoothArea", &U::SmoothArea)
        .field("DeformationTextureNum", &U::DeformationTextureNum)
        .field("Diggerposition", &U::Diggerposition)
        .field("diggerPosition1", &U::diggerPosition1)
        .field("MudOBJ", &U::MudOBJ)
        .field("TruckCol", &U::TruckCol)
        .field("BucketMud", &U::BucketMud)
        .field("OutsideMudOBj", &U::OutsideMudOBj)
        .field("MudOBJ1", &U::MudOBJ1)
        .field("BucketMud1", &U::BucketMud1)
        .field("OutsideMudOBj1", &U::OutsideMudOBj1)
        .field("MudPosition", &U::MudPosition)
        .field("OutsideMudPosition", &U::OutsideMudPosition)
        .field("FilledText", &U::FilledText)
        .field("particals", &U::particals)
        .field("TruckEmptyParticals", &U::TruckEmptyParticals)
        .field("TruckEmptyParticals1", &U::TruckEmptyParticals1)
        .field("textpos1", &U::textpos1)
        .field("textpos2", &U::textpos2)
        .op("ResetTerrain", &U::ResetTerrain)
        .op("resetTerrain", &U::resetTerrain)
        .op("setposition", &U::setposition)
        .op("FullTruck", &U::FullTruck)
        .op("ActivateParticals", &U::ActivateParticals)
        .op("particalsoff", &U::particalsoff)
        .op("AudioOff", &U::AudioOff)
        .op("Success", &U::Success)
        .op("SuccessCondition", &U::SuccessCondition);
}

namespace {

using G = GlobalScripts;

int Mission() {
    return G::CurrLevelIndex;
}
// In these missions a full truck is the goal: TruckBecomesFull schedules Success.
bool LoadingMission() {
    return Mission() == 17 || Mission() == 21;
}
// Here the truck starts full, and EmptyTruck reports success once it has been emptied.
bool UnloadingMission() {
    return Mission() == 18 || Mission() == 22;
}

void Show(GameObject* o, bool value) {
    if (o) o->SetActive(value);
}
void Show(const Ref<GameObject>& o, bool value) {
    Show(o.get(), value);
}
void Show(const Ref<gw::Terrain>& t, bool value) {
    if (t) Show(t->gameObject(), value);
}

// An index past the end and an empty entry both give null, which Show and TakePose ignore, so a
// short list skips a step instead of failing.
template <class T> T* At(const std::vector<Ref<T>>& items, size_t index) {
    return index < items.size() ? items[index].get() : nullptr;
}

// A marker's pose is its world position and its own scale; a pile keeps its rotation.
void TakePose(GameObject* pile, const Transform* marker) {
    if (!pile || !marker) return;
    pile->transform()->set_position(marker->position());
    pile->transform()->set_localScale(marker->localScale());
}

GameObject* DirectorCamera() {
    const Control_Manager_Vorel* director = Control_Manager_Vorel::instance;
    return director ? director->VKTCmara.get() : nullptr;
}

} // namespace

// One dump into an accepting truck: the stage it applies at, the truck-bed pose the pile takes
// and the label that goes a little later. The last row fills the truck and shows its label first.
struct UpDownGroundT::LoadRow {
    // Compared with numberofbuckets to find the row for the current load.
    int counter;
    size_t pose;
    size_t label;
    bool last;
};

struct UpDownGroundT::LoadTable {
    GameObject* pile;
    std::array<LoadRow, 3> rows;
    // Gives the stage after the current one, and returns to 0 after the last.
    int (*next)(int);
};

// --- ground keeping --------------------------------------------------------------------------------

void UpDownGroundT::Awake() {
    // Done in Awake so that TakeCopies, called from Start, copies the terrain chosen for this
    // mission.
    ChooseTerrain();
}

void UpDownGroundT::ChooseTerrain() {
    // A missing list entry leaves myTerrain as the scene set it, as does a mission without a pick.
    const auto pick = [this](size_t index) {
        if (gw::Terrain* t = At(Terrain, index)) {
            myTerrain = t;
            Show(t->gameObject(), true);
        }
    };
    const int m = Mission();
    if (m == 17) pick(0);
    if (m == 21) pick(1);
    if (m == 32) pick(3);
    if (m >= 36 && m <= 38) pick(4);
    // Terrain 2 belongs to mission 7 alone and is hidden in all others, whichever terrain was
    // picked above.
    if (m == 7)
        pick(2);
    else if (gw::Terrain* t = At(Terrain, 2))
        Show(t->gameObject(), false);
}

// What every mission starts from, whatever was played before it in this run of the game: the
// shared state outlives the scene, so a restarted mission would otherwise find a full truck, a
// filled bucket, open angle windows or contacts with objects that no longer exist. Sound cues go
// too: the timed calls that would have lowered them died with the last scene.
void UpDownGroundT::StartFromEmpty() {
    struct StartValue {
        bool* flag;
        bool value;
    };
    static const StartValue kMissionStart[] = {
        {&G::bucketfilled, false},
        {&G::bucketEmpty, true},
        {&G::bucketMoved, false},
        {&G::bucketinGround, false},
        {&G::bucketinTruck, false},
        {&G::LoaderbucketinGround, false},
        {&G::TruckisFull, false},
        {&G::TruckisEmpty, true},
        {&G::RequiredAngleFill, false},
        {&G::RequiredAngleEmpty, false},
        {&G::TruckEmptyAngle, false},
        {&G::TruckfullAngle, false},
        {&G::LoaderRequiredAngleFill, false},
        {&G::LoaderRequiredAngleEmpty, false},
        {&G::SuccessCondition, false},
        {&G::SuccessConditionforSnow, false},
        {&G::BucketAudioFilling, false},
        {&G::BucketAudioEmpting, false},
        {&G::TruckAudioEmpting, false},
    };
    for (const StartValue& v : kMissionStart)
        *v.flag = v.value;
    numberofbuckets = 0;
    Show(BucketMud, false);
    Show(BucketMud1, false);
}

void UpDownGroundT::Start() {
    // The reset has to come first: FullTruck below marks the truck as full in missions 18 and 22,
    // and a later reset would undo that.
    StartFromEmpty();
    TakeCopies();
    if (LoadingMission()) {
        Show(TruckCol, true);
        G::TruckEmptyAngle = false;
        G::SuccessConditionforSnow = false;
        numberofbuckets = 0;
    } else {
        Show(TruckCol, false);
    }
    if (UnloadingMission()) {
        FullTruck();
        G::TruckEmptyAngle = false;
    }
    Show(OutsideMudOBj, false);
    ShowMissionTerrains();
}

void UpDownGroundT::TakeCopies() {
    const TerrainData* data = myTerrain ? myTerrain->terrainData.get() : nullptr;
    if (!data) return;
    // The resolutions read here also place every dig window, so this must run before the first
    // dig.
    xResolution = zResolution = data->heightmapResolution();
    alphaMapWidth = data->alphamapWidth();
    alphaMapHeight = data->alphamapHeight();
    numOfAlphaLayers = data->alphamapLayers();
    heights = data->GetHeights(0, 0, xResolution, zResolution);
    heightMapBackup = data->GetHeights(0, 0, xResolution, zResolution);
    alphaMapBackup = data->GetAlphamaps(0, 0, alphaMapWidth, alphaMapHeight);
}

void UpDownGroundT::ShowMissionTerrains() {
    const int m = Mission();
    // Mission 17 shows both of these terrains, though it digs in the first; mission 21 shows just
    // the second.
    if (gw::Terrain* first = At(Terrain, 0))
        Show(first->gameObject(), (m >= 13 && m <= 17) || m == 24 || m == 25);
    if (gw::Terrain* second = At(Terrain, 1)) Show(second->gameObject(), m == 17 || (m >= 19 && m <= 21));
}

void UpDownGroundT::ResetTerrain() {
    // TruckBecomesFull may have hidden the terrain, so it is shown again along with its old
    // heights.
    Show(myTerrain, true);
    if (TerrainData* data = myTerrain ? myTerrain->terrainData.get() : nullptr) {
        if (!heightMapBackup.empty()) data->SetHeights(0, 0, heightMapBackup);
        if (!alphaMapBackup.empty()) data->SetAlphamaps(0, 0, alphaMapBackup);
    }
    Debug::Log("Terrain Reset");
}

void UpDownGroundT::resetTerrain() {
    ResetTerrain();
}

void UpDownGroundT::OnApplicationQuit() {
    ResetTerrain();
}

// --- the per-frame cycle -------------------------------------------------------------------------

void UpDownGroundT::Update() {
    // Dumping comes before digging, so a bucket filled in this frame is tipped in the next one at
    // the earliest. The truck is checked last and can react to a load dumped in the same frame.
    Dumping();
    LoaderDigging();
    ExcavatorDigging();
    TruckEmptying();
}

void UpDownGroundT::Dumping() {
    if (!G::bucketfilled || !G::RequiredAngleEmpty) return;
    // Tipping into the truck also needs bucketMoved, which FillBucket clears, so the bucket must
    // move after filling.
    if (G::bucketinTruck && G::bucketMoved) {
        Debug::Log("Seccess Mud is in truck");
        // The bucket is marked empty before LoadTruck runs, which is what keeps the outside branch
        // below from seeing this load. A truck that is not accepting still empties the bucket but
        // counts no load.
        EndDump();
        if (G::TruckisEmpty) {
            LoadTruck();
            Show(Mission() == 21 ? BucketMud1 : BucketMud, false);
        }
    }
    // Still filled: the last load closes the truck's volume, which ends the bucket's contact with
    // it at once, and that load must not count as tipped outside as well.
    if (G::bucketfilled && !G::bucketinTruck && !G::bucketinGround) {
        Debug::Log("Mud did not go in truck");
        G::bucketfilled = false;
        G::bucketEmpty = true;
        Show(BucketMud, false);
        Show(BucketMud1, false);
        ActivateParticals();
        G::BucketAudioEmpting = true;
        Invoke("particalsoff", 2.0f);
    }
}

void UpDownGroundT::EndDump() {
    G::bucketfilled = false;
    G::bucketEmpty = true;
    ActivateParticals();
    G::BucketAudioEmpting = true;
    // The effect and the emptying sound both end in particalsoff, two seconds after the dump.
    Invoke("particalsoff", 2.0f);
}

bool UpDownGroundT::LoaderDigs() {
    // The loader digs in each frame of ground contact, without the movement check that the
    // excavator has.
    return G::LoaderbucketinGround && (Mission() == 32 || Mission() == 7);
}

void UpDownGroundT::LoaderDigging() {
    if (LoaderDigs()) DigAt(diggerPosition1, kLoaderDig);
}

void UpDownGroundT::ExcavatorDigging() {
    if (!G::bucketinGround || !G::bucketMoved) return;
    DigAt(Diggerposition, kExcavatorDig);
    // The frame that fills the bucket digs twice, so it takes two steps off the ground. FillBucket
    // then clears bucketMoved, which stops the digging until the bucket moves again.
    if (G::bucketEmpty && G::RequiredAngleFill) {
        DigAt(Diggerposition, kExcavatorDig);
        FillBucket();
    }
}

void UpDownGroundT::FillBucket() {
    G::bucketfilled = true;
    G::bucketEmpty = false;
    G::bucketMoved = false;
    Show(Mission() == 21 ? BucketMud1 : BucketMud, true);
    G::BucketAudioFilling = true;
    Invoke("AudioOff", 2.0f);
    Debug::Log("Bucket is now filled with mud");
}

void UpDownGroundT::TruckEmptying() {
    if (!G::TruckisFull || !G::TruckEmptyAngle) return;
    // The flags flip before the coroutine starts; otherwise the next frame would pass the check
    // above and start a second one.
    G::TruckisEmpty = true;
    G::TruckisFull = false;
    G::TruckAudioEmpting = true;
    Show(Mission() == 18 ? TruckEmptyParticals1 : TruckEmptyParticals, true);
    StartCoroutine(EmptyTruck());
}

// --- digging -------------------------------------------------------------------------------------

void UpDownGroundT::DigAt(const Ref<Transform>& digPoint, int length) {
    if (!digPoint || !myTerrain) return;
    // DigWindow works from the terrain's own origin, so the world position is made relative to it.
    pos = digPoint->position() - myTerrain->GetPosition();
    raiselowerTerrainArea(pos, length, length, SmoothArea, kDigStep);
}

void UpDownGroundT::raiselowerTerrainArea(Vector3 point, int lenx, int lenz, int smooth, float incdec) {
    TerrainData* data = myTerrain ? myTerrain->terrainData.get() : nullptr;
    if (!data) return;
    DigWindow(point, data->size(), xResolution, zResolution, lenx, lenz, smooth).Apply(*data, incdec);
}

void UpDownGroundT::setposition(Ref<Transform> temp) {
    Diggerposition = temp;
    Debug::Log("Position is set");
}

// --- the truck -----------------------------------------------------------------------------------

void UpDownGroundT::LoadTruck() {
    // The standard counter skips 2 and 3, so both sets take three loads.
    static constexpr std::array<LoadRow, 3> kStandard{{{0, 1, 1, false}, {1, 3, 1, false}, {4, 4, 4, true}}};
    static constexpr std::array<LoadRow, 3> kSecond{{{0, 1, 1, false}, {1, 3, 3, false}, {2, 4, 4, true}}};
    // The standard stages run 0, 1, 4 and back to 0, since 2 is replaced by 4 and 5 wraps. The
    // second set runs 0, 1, 2 and back to 0. Either way the pile takes poses 1, 3 and 4.
    const LoadTable table =
        Mission() == 21 ? LoadTable{MudOBJ1.get(), kSecond, [](int n) { return n + 1 > 2 ? 0 : n + 1; }}
                        : LoadTable{MudOBJ.get(), kStandard, [](int n) {
                                        const int next = n + 1;
                                        return next == 2 ? 4 : (next > 4 ? 0 : next);
                                    }};
    for (const LoadRow& row : table.rows) {
        if (row.counter != numberofbuckets) continue;
        if (row.counter == 0) Show(table.pile, true);
        TakePose(table.pile, At(MudPosition, row.pose));
        // Earlier loads show no label here; they just schedule the hiding of one.
        if (row.last) {
            if (Transform* label = At(FilledText, row.label)) Show(label->gameObject(), true);
        }
        LabelOffLater(row.label);
        if (row.last) TruckBecomesFull();
        break;
    }
    // Advanced after the row has been applied, so the loop sees the stage of the present load.
    numberofbuckets = table.next(numberofbuckets);
}

void UpDownGroundT::LabelOffLater(size_t index) {
    if (Transform* label = At(FilledText, index)) StartCoroutine(Textoff(label->gameObject()));
}

void UpDownGroundT::TruckBecomesFull() {
    G::TruckisEmpty = false;
    G::TruckisFull = true;
    // Closing the truck's volume keeps it from taking a further load. Outside the loading missions
    // nothing more happens.
    Show(TruckCol, false);
    if (!LoadingMission()) return;
    VehicleKitLink::HandOverCamera(DirectorCamera());
    Show(myTerrain, false);
    // The four seconds leave time for the director's camera before the mission ends.
    Invoke("Success", 4.0f);
}

void UpDownGroundT::FullTruck() {
    GameObject* pile = Mission() == 22 ? MudOBJ1.get() : MudOBJ.get();
    Show(pile, true);
    // Pose 4 is the one the last load gives, so a truck that starts full looks like one filled by
    // digging. No camera change or success follows here.
    TakePose(pile, At(MudPosition, 4));
    G::TruckisEmpty = false;
    G::TruckisFull = true;
    Show(TruckCol, false);
}

Coroutine UpDownGroundT::EmptyTruck() {
    Ref<GameObject> truckPile = Mission() == 22 ? MudOBJ1 : MudOBJ;
    Ref<GameObject> groundPile = Mission() == 22 ? OutsideMudOBj1 : OutsideMudOBj;
    // The truck pile steps down through poses 3, 2, 1 and 0 a second apart while the ground pile
    // steps up through 0, 1 and 2. At about 3.05 seconds the truck pile vanishes and the ground
    // pile takes its final pose 3.
    TakePose(truckPile.get(), At(MudPosition, 3));
    TakePose(groundPile.get(), At(OutsideMudPosition, 0));
    Show(groundPile, true);
    co_await WaitForSeconds{1.0f};
    TakePose(truckPile.get(), At(MudPosition, 2));
    TakePose(groundPile.get(), At(OutsideMudPosition, 1));
    co_await WaitForSeconds{1.0f};
    TakePose(truckPile.get(), At(MudPosition, 1));
    TakePose(groundPile.get(), At(OutsideMudPosition, 2));
    co_await WaitForSeconds{1.0f};
    TakePose(truckPile.get(), At(MudPosition, 0));
    co_await WaitForSeconds{0.05f};
    Show(truckPile, false);
    TakePose(groundPile.get(), At(OutsideMudPosition, 3));
    // TruckEmptying showed one of these two by mission; hiding both saves repeating that choice.
    Show(TruckEmptyParticals, false);
    Show(TruckEmptyParticals1, false);
    G::TruckAudioEmpting = false;
    // The pile stays where it fell when the truck drives off.
    if (groundPile) groundPile->transform()->SetParent(nullptr, true);
    VehicleKitLink::HandOverCamera(DirectorCamera());
    co_await WaitForSeconds{5.0f};
    Debug::Log(FormatFloat(Time::time));
    // The condition is read once, about 8 seconds after emptying began. If it is not set at that
    // moment, this run reports no success.
    if (UnloadingMission() && G::SuccessCondition) {
        co_await WaitForSeconds{2.0f};
        // Both flags are lowered before Success, so neither stays raised once the outcome has been
        // handed on.
        G::SuccessCondition = false;
        G::TruckEmptyAngle = false;
        Success();
    }
    co_await NextFrame{};
}

// The reference is taken by value, so the coroutine holds its own copy across the wait.
Coroutine UpDownGroundT::Textoff(Ref<GameObject> temp) {
    co_await WaitForSeconds{4.0f};
    Show(temp, false);
    co_await NextFrame{};
}

// --- effects, sounds and the outcome -------------------------------------------------------------

void UpDownGroundT::ActivateParticals() {
    // Of all the missions, just these two have a dump effect; in others the call only logs.
    if (Mission() == 17) Show(At(particals, 0), true);
    if (Mission() == 21) Show(At(particals, 1), true);
    Debug::Log("Partical On");
}

void UpDownGroundT::particalsoff() {
    Debug::Log("Partical off");
    // All effects are switched off, so it does not matter which one the dump had started.
    for (const Ref<GameObject>& effect : particals)
        Show(effect, false);
    G::BucketAudioEmpting = false;
}

void UpDownGroundT::AudioOff() {
    // Called by name two seconds after FillBucket raised the cue.
    G::BucketAudioFilling = false;
}

void UpDownGroundT::Success() {
    G::SuccessConditionforSnow = false;
    if (Manager_Vorel* manager = Manager_Vorel::instance.get()) manager->OnSuccessAfter();
    Debug::Log("Mission Success");
}

void UpDownGroundT::SuccessCondition(int) {
    // Works as a latch: the first call lowers it, and repeated calls do not count the objective
    // again while it stays down. The int argument is not used.
    if (!checkforsuccess) return;
    checkforsuccess = false;
    if (StatmentView* objectives = StatmentView::instance.get()) objectives->EnemyKilled();
    Debug::Log("SSSSSSSSSSSSSSSSSuccesssss");
}

} // namespace gw
