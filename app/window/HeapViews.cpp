#include "app/window/HeapViews.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/TerrainLayerTextures.h"
#include "game/earthmoving/UpDownGroundT.h"
#include "game/shell/GlobalScripts.h"

namespace gw {
namespace {

// The dump truck's bed, in the bed pivot's frame: the floor runs 5 m forward from the tail at the
// hinge, between sides 2.4 m apart; a full load heaps a little over the sides. Earth leaves over
// the tail.
const HeapViews::Hold kBed{{0.0f, 0.17f, 2.5f}, {0, 1, 0}, {0, 0, -1}, 2.3f, 4.7f, 1.5f, {0.0f, 0.0f, -2.4f}};
// The excavator's bucket, in its own frame: the mouth opens toward -z between the back plate's top
// edge and the teeth; the earth lies against the curved back and heaps just out of the mouth.
const HeapViews::Hold kBucket{{0.0f, -0.22f, 0.85f}, {0, 0, -1}, {0, -1, 0}, 1.1f, 0.8f, 0.85f,
                              {0.0f, 0.0f, -1.4f}};

// The wheel loader's bucket, in its own frame: a flat floor from the back plate to the lip at +z,
// open above; its earth leaves over the lip.
const HeapViews::Hold kLoaderBucket{{0.0f, -0.74f, 0.4f}, {0, 1, 0}, {0, 0, 1}, 2.6f, 1.0f, 0.8f,
                                    {0.0f, 0.0f, 1.3f}};

using Tip = HeapViews::Tip;

// One container and what shows its earth, under the machine that carries both.
struct Load {
    const char* machine;
    const char* part; // the container's frame, under the machine
    const char* pile; // the scene's pile, under the machine; none for a scoop
    const char* full; // the pile's pose when the container is full; none: the pile only comes full
    const HeapViews::Hold* hold;
    Tip tip;
};
constexpr Load kLoads[] = {
    {"Truck", "BedPivot", "BedPivot/MudOBJ", "BedPivot/MudPosition4", &kBed, Tip::Bed},
    {"Truck", "BedPivot", "BedPivot/MudOBJ1", "BedPivot/MudPosition4", &kBed, Tip::Bed},
    {"Excavator", "Cab/Boom/Arm/ExcavatorBucket", "Cab/Boom/Arm/ExcavatorBucket/BucketMud", nullptr, &kBucket,
     Tip::Drop},
    {"Excavator", "Cab/Boom/Arm/ExcavatorBucket", "Cab/Boom/Arm/ExcavatorBucket/BucketMud1", nullptr,
     &kBucket, Tip::Drop},
    {"Wheel Loader", "LiftArm/LoaderBucket", nullptr, nullptr, &kLoaderBucket, Tip::Scoop},
};
// What a tipped bed leaves on the ground: the pile itself, wherever it lies, drawn as a heap on
// its sphere's footprint.
constexpr const char* kGroundPiles[] = {"OutsideMudOBj", "OutsideMudOBj1"};
const HeapViews::Hold kOwnFootprint{{0.0f, -0.5f, 0.0f}, {0, 1, 0}, {0, 0, 1}, 1.2f, 1.2f, 1.0f, {}};

// Heaps grow quickly as a load lands and drain as the earth pours out.
constexpr float kGrowPerSecond = 2.5f;
constexpr float kDrainPerSecond = 1.0f;
// Loose earth slides down a tipped bed this much of its way a second.
constexpr float kSlidePerSecond = 1.5f;
// A bucket empties in this long once the game has tipped its load, or once a scoop is tipped.
constexpr float kPourSeconds = 0.6f;
// A scoop is full after digging this long.
constexpr float kScoopSeconds = 1.5f;
// How far a sliding heap's crown leans toward the lip, in heights, when it has slid all the way.
constexpr float kSlump = 0.6f;
// A pour falls this far out from the lip and is this thick.
constexpr float kPourReach = 0.7f;
constexpr float kPourThickness = 0.45f;
// How quickly a heap on the ground catches up with its pile's size, per second.
constexpr float kGroundEasePerSecond = 2.5f;

float Towards(float from, float to, float seconds) {
    const float step = seconds * (to > from ? kGrowPerSecond : kDrainPerSecond);
    return to > from ? std::min(to, from + step) : std::max(to, from - step);
}

// A direction carried by a matrix, without its translation.
Vector3 Turned(const Mat4& m, Vector3 v) {
    return m.MultiplyPoint(v) - m.MultiplyPoint({});
}

// The matrix taking the unit heap's x, y and z to these, its middle to `at`.
Mat4 Axes(Vector3 x, Vector3 y, Vector3 z, Vector3 at) {
    Mat4 m = Mat4::Identity();
    const Vector3 axes[4] = {x, y, z, at};
    for (int c = 0; c < 4; ++c) {
        m.at(0, c) = axes[c].x;
        m.at(1, c) = axes[c].y;
        m.at(2, c) = axes[c].z;
    }
    return m;
}

Mat4 WorldMatrix(const Transform& t) {
    const Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

// The earth every dig site is dug from (their mounds and trenches are the terrain's layer 1, loose
// earth): the middle of that layer's look, so what a bucket lifts matches the ground it came from.
Color Earth() {
    const TerrainLayerTextures::Look& loose = TerrainLayerTextures::ForLayer(1);
    return {(loose.light.r + loose.dark.r) / 2, (loose.light.g + loose.dark.g) / 2,
            (loose.light.b + loose.dark.b) / 2, 1.0f};
}

} // namespace

const HeapViews::Hold& HeapViews::BedHold() {
    return kBed;
}
const HeapViews::Hold& HeapViews::BucketHold() {
    return kBucket;
}
Color HeapViews::DugEarth() {
    return Earth();
}

std::optional<Mat4> HeapViews::Shape(const Hold& hold, float amount, float slide) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0.001f) return std::nullopt;
    const float s = std::clamp(slide, 0.0f, 1.0f);
    const float spread = std::sqrt(a);
    const float width = hold.width * (0.55f + 0.45f * spread);
    float length = hold.length * (0.35f + 0.65f * spread);
    float height = hold.height * (0.3f + 0.7f * a);
    const Vector3 up = hold.up.normalized(), along = hold.along.normalized();
    const Vector3 side = Vector3::Cross(up, along);
    Vector3 at = hold.floor + hold.out * s;
    // Earth sliding along the floor stops at the open end: what would pass it has poured out, so
    // the heap keeps its near edge at the lip and shortens (and sinks) by what went over.
    const float lip = hold.length / 2;
    const float over = Vector3::Dot(at - hold.floor, along) + length / 2 - lip;
    if (over > 0.0f) {
        const float kept = length - over;
        if (kept <= hold.length * 0.04f) return std::nullopt;
        height *= kept / length;
        at = at - along * (over / 2);
        length = kept;
    }
    // Sliding, the loose earth slumps toward the lip: the crown leans out of the heap's middle,
    // never past its near edge.
    const float lean = std::min(kSlump * s * height, length * 0.4f);
    return Axes(side * width, up * height + along * lean, along * length, at);
}

std::optional<Mat4> HeapViews::Pour(const Mat4& part, const Hold& hold, float amount, float slide,
                                    float groundY) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    const float s = std::clamp(slide, 0.0f, 1.0f);
    const Vector3 along = hold.along.normalized(), up = hold.up.normalized();
    const float length = hold.length * (0.35f + 0.65f * std::sqrt(a));
    const float over = Vector3::Dot(hold.out * s, along) + length / 2 - hold.length / 2;
    if (a <= 0.001f || over <= 0.0f) return std::nullopt;
    // From the middle of the lip to the ground a little out from it, falling plumb.
    const Vector3 lip = part.MultiplyPoint(hold.floor + along * (hold.length / 2));
    const Vector3 outward = Turned(part, along);
    Vector3 flat{outward.x, 0.0f, outward.z};
    if (flat.magnitude() < 1e-3f) flat = Turned(part, up * -1.0f);
    flat = Vector3{flat.x, 0.0f, flat.z}.normalized();
    const float drop = lip.y - groundY;
    if (drop <= 0.1f) return std::nullopt;
    const Vector3 foot{lip.x + flat.x * kPourReach, groundY, lip.z + flat.z * kPourReach};
    const Vector3 side = Turned(part, Vector3::Cross(up, along)).normalized();
    // The stream, a sheet of the heap's mound stood on end: as wide as much of the heap as is
    // going, bulging away from the truck.
    const float width = hold.width * (0.3f + 0.4f * std::sqrt(a)) * std::min(1.0f, over / 0.5f + 0.3f);
    return Axes(side * width, flat * kPourThickness, foot - lip, (lip + foot) * 0.5f);
}

float HeapViews::BedSlide(float degrees) {
    // Loose earth stays put below about 12 degrees and is gone over the tail by 40.
    const float t = std::clamp((degrees - 12.0f) / 28.0f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float HeapViews::AmountOf(Vector3 pileScale, Vector3 fullScale) {
    const float full = std::fabs(fullScale.x * fullScale.y * fullScale.z);
    if (full <= 0.0f) return 0.0f;
    const float share = std::fabs(pileScale.x * pileScale.y * pileScale.z) / full;
    return std::clamp(std::sqrt(share), 0.0f, 1.0f);
}

HeapViews::Flow HeapViews::Step(Tip tip, Flow flow, const Seen& seen, float seconds) {
    const auto pour = [&flow, seconds] {
        flow.slide = std::min(1.0f, flow.slide + seconds / kPourSeconds);
        flow.amount = std::max(0.0f, flow.amount - seconds / kPourSeconds);
    };
    switch (tip) {
    case Tip::Bed:
        flow.amount = Towards(flow.amount, seen.amount, seconds);
        // The earth takes a moment to slide as far as the tip lets it, and lowering the bed does
        // not pull it back up the floor.
        flow.slide =
            std::max(flow.slide, std::min(BedSlide(seen.tipDegrees), flow.slide + seconds * kSlidePerSecond));
        break;
    case Tip::Drop:
        if (seen.amount > 0.0f) {
            flow.amount = Towards(flow.amount, seen.amount, seconds);
            flow.slide = 0.0f;
        } else if (flow.amount > 0.0f) {
            pour();
        }
        break;
    case Tip::Scoop:
        if (seen.emptying && flow.amount > 0.0f) {
            pour();
        } else {
            // Curled back, what is left settles in the bucket again.
            flow.slide = 0.0f;
            if (seen.digging) flow.amount = std::min(1.0f, flow.amount + seconds / kScoopSeconds);
        }
        break;
    }
    if (flow.amount <= 0.0f) flow.slide = 0.0f;
    return flow;
}

void HeapViews::Update(const World& world, float seconds, std::vector<PropDrawer::Placement>& out) {
    Seen scoop;
    scoop.digging = UpDownGroundT::LoaderDigs();
    scoop.emptying = GlobalScripts::LoaderRequiredAngleEmpty;
    for (const auto& object : world.objects()) {
        if (object->transform()->parent() || !object->activeInHierarchy()) continue;
        Transform& root = *object->transform();
        for (const Load& load : kLoads) {
            if (object->name != load.machine) continue;
            Transform* part = root.Find(load.part);
            Transform* pile = load.pile ? root.Find(load.pile) : nullptr;
            if (!part || (load.pile && !pile)) continue;
            Flow& flow = shown_[std::string(load.machine) + "/" + load.part + (load.pile ? load.pile : "")];
            Seen seen = scoop;
            if (pile && pile->gameObject()->activeInHierarchy()) {
                const Transform* full = load.full ? root.Find(load.full) : nullptr;
                seen.amount = full ? AmountOf(pile->localScale(), full->localScale()) : 1.0f;
            }
            seen.tipDegrees = Quaternion::Angle(root.rotation(), part->rotation());
            flow = Step(load.tip, flow, seen, seconds);
            const Mat4 frame = WorldMatrix(*part);
            if (const auto m = Shape(*load.hold, flow.amount, flow.slide))
                out.push_back({"load_heap", frame * *m, Earth()});
            // The earth going over the lip falls to the ground the machine stands on.
            if (load.tip == Tip::Bed)
                if (const auto m = Pour(frame, *load.hold, flow.amount, flow.slide, root.position().y))
                    out.push_back({"load_heap", *m, Earth()});
        }
    }
    std::unordered_set<std::string> seen;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const char* name : kGroundPiles) {
            if (object->name != name) continue;
            const Mat4 target = WorldMatrix(*object->transform()) * *Shape(kOwnFootprint, 1.0f, 0.0f);
            // The game grows the pile a step a second; the heap grows toward each step (the pile
            // only grows and stays put, so easing each entry of its matrix is easing its size).
            const auto [it, fresh] = ground_.try_emplace(name, Mat4::Identity());
            if (fresh) {
                it->second = target;
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r)
                        it->second.at(r, c) *= 0.3f;
            }
            const float ease = std::min(1.0f, seconds * kGroundEasePerSecond);
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    it->second.at(r, c) += (target.at(r, c) - it->second.at(r, c)) * ease;
            out.push_back({"load_heap", it->second, Earth()});
            seen.insert(name);
        }
    }
    std::erase_if(ground_, [&seen](const auto& entry) { return !seen.count(entry.first); });
}

} // namespace gw
