/*
 * Reacts to what a bucket touches and moves snow piles along as work is done. Trigger events set
 * the process-wide bucket flags, pick up the load and add marker values to `counter`. Update turns
 * that counter into a band and runs the band's step once, which may change the moving pile, pose
 * it and raise the side banks. Start must run first, because it arms the bands and hides the
 * piles.
 */
#include "game/earthmoving/Digger.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/earthmoving/UpDownGroundT.h"
#include "game/earthmoving/parentTrigger.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

namespace {
// Marks a band that keeps the current pile. It has to be tested before SwitchTo, where it would be
// out of range and clear `snowMesh`.
constexpr size_t kNoSwitch = static_cast<size_t>(-1);
constexpr size_t kLeftBank = 5;
constexpr size_t kRightBank = 6;

// What one band does: optionally make another pile the moving one (and maybe show it), then
// give the moving pile the band's pose; the early bands also raise the banks beside the lane.
struct Band {
    size_t switchTo;
    bool show;
    bool showBanks;
    float bankGrowth;
};

// The position in this table is the band number, so entries must not be reordered. Band 2 shows
// the banks and bands 3 to 6 add 0.2, 0.1, 0.2 and 0.1 to their height scale, 0.6 in all. Bands 21
// and 22 switch piles without activating them.
constexpr Band kBandSteps[Digger::kBands] = {
    {0, true, false, 0.0f},          {0, true, false, 0.0f},          {kNoSwitch, false, true, 0.0f},
    {kNoSwitch, false, false, 0.2f}, {kNoSwitch, false, false, 0.1f}, {kNoSwitch, false, false, 0.2f},
    {kNoSwitch, false, false, 0.1f}, {kNoSwitch, false, false, 0.0f}, {kNoSwitch, false, false, 0.0f},
    {kNoSwitch, false, false, 0.0f}, {1, true, false, 0.0f},          {kNoSwitch, false, false, 0.0f},
    {2, true, false, 0.0f},          {kNoSwitch, false, false, 0.0f}, {3, true, false, 0.0f},
    {4, true, false, 0.0f},          {0, true, false, 0.0f},          {1, true, false, 0.0f},
    {2, true, false, 0.0f},          {3, true, false, 0.0f},          {0, true, false, 0.0f},
    {1, false, false, 0.0f},         {4, false, false, 0.0f},
};

// A Left and a Right marker together count as much as one Center, so three such pairs bring the
// counter to 3, the top of band 1. Zero means the object is not a marker.
float MarkerWorth(const std::string& name) {
    if (name == "Left" || name == "Right") return 0.5f;
    if (name == "Center") return 1.0f;
    return 0.0f;
}
} // namespace

// Bands 1 to 21 are 3 wide and include their upper end: 3 falls in band 1, 3.5 in band 2 and 63 in
// band 21. Band 22 runs on to 70, and above that there is no band. Marker values are halves and
// wholes, which floats hold exactly, so the equality test and the limits are reliable.
std::optional<int> Digger::BandOf(float counter) {
    if (counter == 0.0f) return 0;
    for (int band = 1; band <= 21; ++band)
        if (3.0f * static_cast<float>(band - 1) < counter && counter <= 3.0f * static_cast<float>(band))
            return band;
    if (63.0f < counter && counter <= 70.0f) return 22;
    return std::nullopt;
}

void Digger::Start() {
    counter = 0.0f;
    // True means the band has yet to run. As the counter starts at 0, the first Update of a loader
    // runs band 0 and shows pile 0 again.
    onetimecheck.fill(true);
    for (const Ref<GameObject>& pile : SnowMeshes)
        if (pile) pile->SetActive(false);
}

void Digger::Update() {
    if (!ForLoadersOnly) return;
    const std::optional<int> band = BandOf(counter);
    // Update sees the same counter for many frames, and this flag stops the band's step, above all
    // the bank growth, from repeating. Only the current band runs; one that was jumped over is not
    // made up later.
    if (!band || !onetimecheck[static_cast<size_t>(*band)]) return;
    onetimecheck[static_cast<size_t>(*band)] = false;
    RunBand(*band);
}

bool Digger::OnWheelLoader() const {
    return transform()->root()->gameObject()->name == "Wheel Loader";
}

void Digger::OnTriggerEnter(Collider& other) {
    GameObject& touched = *other.gameObject();
    if (touched.CompareTag("Terrain")) {
        GlobalScripts::bucketinGround = true;
        if (OnWheelLoader()) {
            GlobalScripts::LoaderbucketinGround = true;
            Debug::Log("Wheel loader Bucket is In Terrain");
        }
        // The digging component sits on the `Position` object and is given this bucket's transform
        // each time the bucket enters the terrain.
        if (UpDownGroundT* digging = Position ? Position->GetComponent<UpDownGroundT>() : nullptr)
            digging->setposition(transform());
    }
    if (touched.CompareTag("Truck")) GlobalScripts::bucketinTruck = true;
    if (MarkerWorth(touched.name) > 0.0f) TouchMarker(touched);
    if (touched.name == "SnowBox") PickUpLoad();
}

void Digger::OnTriggerExit(Collider& other) {
    GameObject& left = *other.gameObject();
    if (left.CompareTag("Terrain")) {
        GlobalScripts::bucketinGround = false;
        // Only a digger whose root object is named "Wheel Loader" changes this flag here, so
        // another machine leaving the ground does not clear it.
        if (OnWheelLoader()) GlobalScripts::LoaderbucketinGround = false;
    }
    if (left.CompareTag("Truck")) GlobalScripts::bucketinTruck = false;
}

// A marker counts once: it disappears as soon as the bucket reaches it.
void Digger::TouchMarker(GameObject& marker) {
    marker.SetActive(false);
    counter += MarkerWorth(marker.name);
}

void Digger::PickUpLoad() {
    parentTrigger* load = OBJ ? OBJ->GetComponent<parentTrigger>() : nullptr;
    // `nullparent` must be true for a pickup and is cleared below, so touching the box again does
    // nothing. A missing `Parent` returns before the flag changes, which leaves the load
    // available.
    if (!load || !load->nullparent || !Parent) return;
    OBJ->transform()->SetParent(Parent->transform(), true);
    // This comes after the change of parent, so zero means the new parent's origin.
    OBJ->transform()->set_localPosition(Vector3::zero());
    load->nullparent = false;
    if (load->backmesh) load->backmesh->SetActive(false);
}

void Digger::RunBand(int band) {
    const Band& step = kBandSteps[band];
    // The switch comes first because PileTo poses whichever pile `snowMesh` names. The earlier
    // pile is not hidden and stays where its last pose left it.
    if (step.switchTo != kNoSwitch) SwitchTo(step.switchTo, step.show);
    if (step.showBanks)
        for (size_t bank : {kLeftBank, kRightBank})
            if (GameObject* pile = Pile(bank)) pile->SetActive(true);
    // The band number is also the index of its pose in `SnowPosition`.
    PileTo(static_cast<size_t>(band));
    if (step.bankGrowth != 0.0f) GrowBanks(step.bankGrowth);
}

void Digger::SwitchTo(size_t pile, bool show) {
    snowMesh = Pile(pile);
    if (show && snowMesh) snowMesh->SetActive(true);
}

// A pose is the marker's world position and rotation and its local scale.
void Digger::PileTo(size_t pose) {
    // A list that is too short or an empty slot leaves the pile where it is.
    Transform* marker = pose < SnowPosition.size() ? SnowPosition[pose].get() : nullptr;
    if (!snowMesh || !marker) return;
    Transform* pile = snowMesh->transform();
    pile->SetPositionAndRotation(marker->position(), marker->rotation());
    pile->set_localScale(marker->localScale());
}

void Digger::GrowBanks(float amount) {
    for (size_t bank : {kLeftBank, kRightBank}) {
        GameObject* pile = Pile(bank);
        if (!pile) continue;
        Vector3 scale = pile->transform()->localScale();
        // Only the height grows, and it adds to the present scale, so each call counts.
        scale.y += amount;
        pile->transform()->set_localScale(scale);
    }
}

GameObject* Digger::Pile(size_t index) const {
    // The range test lets a scene supply fewer piles than the table names; callers treat null as
    // nothing to do.
    return index < SnowMeshes.size() ? SnowMeshes[index].get() : nullptr;
}

GW_COMPONENT(Digger) {
    // `counter` and `onetimecheck` are not registered, since Start sets both.
    t.field("Position", &Digger::Position)
        .field("snowMesh", &Digger::snowMesh)
        .field("SnowMeshes", &Digger::SnowMeshes)
        .field("SnowPosition", &Digger::SnowPosition)
        .field("Parent", &Digger::Parent)
        .field("OBJ", &Digger::OBJ)
        .field("ForLoadersOnly", &Digger::ForLoadersOnly);
}

} // namespace gw
