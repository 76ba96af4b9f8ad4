#include "app/window/SiteDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/terrain/Terrain.h"
#include "game/level/Checkpoint.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/shell/GlobalScripts.h"

namespace gw {
namespace {

const Puffs::Kind kDust{{0.62f, 0.52f, 0.40f, 0.55f}, 1.6f, 0.6f, 2.4f, 0.35f, 1.5f};
const Puffs::Kind kExhaust{{0.26f, 0.26f, 0.28f, 0.4f}, 1.0f, 0.2f, 0.8f, 1.1f, 0.8f};
const Color kCoinGlow{1.0f, 0.85f, 0.3f, 0.28f};
const Puffs::Kind kCrashSmoke{{0.14f, 0.14f, 0.15f, 0.55f}, 3.0f, 0.9f, 3.2f, 1.6f, 0.6f};
const Puffs::Kind kFlame{{1.0f, 0.5f, 0.1f, 0.75f}, 0.55f, 0.7f, 1.3f, 2.2f, 1.0f};

// The scene's effect spheres the window draws its own way (tools/modelgen's stand-in hides the
// spheres): what each becomes, and how many puffs a second a burning one lets out.
enum class Burst { Pickup, Smoke, Flame };
struct BurstKind {
    std::string_view prefix;
    Burst burst;
};
constexpr BurstKind kBursts[] = {
    {"PickupGlow", Burst::Pickup}, {"CrashSmoke", Burst::Smoke}, {"CrashFlames", Burst::Flame}};

// Where each machine's exhaust comes out: a part of it, and the point in that part's frame.
struct Exhaust {
    const char* machine;
    const char* part;
    Vector3 at;
};
constexpr Exhaust kExhausts[] = {
    {"Excavator", "Cab", {0.9f, 1.9f, -1.4f}},        {"Truck", "Cabin", {1.05f, 1.0f, -0.9f}},
    {"Wheel Loader", "Chassis", {0.6f, 1.7f, -1.6f}}, {"forklifter", "Counterweight", {0.4f, 0.8f, 0.0f}},
    {"Tractor", "Exhaust", {0.0f, 0.3f, 0.0f}},       {"trailor", "Exhaust", {0.0f, 0.3f, 0.0f}},
    {"Big_Truck", "Exhaust", {0.0f, 0.3f, 0.0f}},
};
// Buckets that raise dust where they bite or tip, and beds that raise it where they tip.
constexpr const char* kBuckets[] = {"Excavator/Cab/Boom/Arm/ExcavatorBucket",
                                    "Wheel Loader/LiftArm/LoaderBucket"};
constexpr const char* kBeds[] = {"Truck/BedPivot"};

float AngleBetween(Quaternion a, Quaternion b) {
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(1.0f, d)) * 57.29578f;
}

} // namespace

void SiteDressing::Load(const std::filesystem::path& assets) {
    sites_ = assets / "sites";
    drawer_.Load(assets / "models" / "props");
}

void SiteDressing::Update(const World& world, float seconds) {
    // Only the gameplay scene has a mission manager; the menus keep their own look.
    const int mission = Control_Manager_Vorel::instance ? GlobalScripts::CurrLevelIndex : -1;
    if (mission != mission_) Dress(mission);
    if (mission < 0) return;
    Markers(world, Time::time);
    Dust(world, seconds);
    Bursts(world, seconds, Time::time);
    puffs_.Step(seconds);
    puffs_.Place("puff", drawer_.frame());
}

void SiteDressing::Dress(int mission) {
    mission_ = mission;
    puffs_.Clear();
    last_.clear();
    auto& site = drawer_.site();
    site.clear();
    ground_.clear();
    if (mission < 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "mission_%02d.json", mission);
    std::string error;
    // A missing or broken site file leaves the site bare; the game plays the same.
    if (!PropDrawer::ReadSite(sites_ / name, site, error) ||
        !GroundPatch::ReadSite(sites_ / name, ground_, error))
        Debug::Log("Site: " + error + "; left bare");
}

void SiteDressing::Markers(const World& world, float time) {
    auto& out = drawer_.frame();
    const float glow = 1.0f + 0.12f * std::sin(time * 4.0f);
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->tag != "waypoint") continue;
        Transform* face = object->transform()->Find("CoinFace");
        if (!face) continue;
        const Vector3 at = face->position();
        out.push_back(
            {"coin_rim", Mat4::TRS(at, Quaternion::Euler(0.0f, time * 180.0f, 0.0f), Vector3::one())});
        Color c = kCoinGlow;
        c.a *= glow;
        out.push_back({"puff", Mat4::TRS(at, Quaternion::identity(), Vector3::one() * (2.0f * glow)), c});
    }
    for (Checkpoint* gate : world.FindObjectsOfType<Checkpoint>()) {
        const Transform& t = *gate->transform();
        const float bob = 0.25f * std::sin(time * 2.0f);
        out.push_back(
            {"gate_ring", Mat4::TRS(t.position() + Vector3{0.0f, bob, 0.0f}, t.rotation(), Vector3::one())});
    }
}

void SiteDressing::Bursts(const World& world, float seconds, float time) {
    burstDue_ += seconds * 12.0f;
    const bool puffNow = burstDue_ >= 1.0f;
    if (puffNow) burstDue_ -= std::floor(burstDue_);
    std::unordered_map<const Transform*, float> now;
    auto& out = drawer_.frame();
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy()) continue;
        const auto kind = std::find_if(std::begin(kBursts), std::end(kBursts), [&](const BurstKind& k) {
            return std::string_view(object->name).substr(0, k.prefix.size()) == k.prefix;
        });
        if (kind == std::end(kBursts)) continue;
        const Transform* t = object->transform();
        const auto before = bursts_.find(t);
        const float age = (before == bursts_.end() ? 0.0f : before->second) + seconds;
        now[t] = age;
        const Vector3 at = t->position();
        switch (kind->burst) {
        case Burst::Pickup: {
            // The coin just taken flies up spinning over the machine and fades in its glow.
            const float fade = std::clamp(1.0f - age, 0.0f, 1.0f);
            const Vector3 up = at + Vector3{0.0f, 1.5f * age, 0.0f};
            out.push_back({"coin_rim", Mat4::TRS(up, Quaternion::Euler(0.0f, time * 540.0f, 0.0f),
                                                 Vector3::one() * (0.6f + 0.4f * fade))});
            Color c = kCoinGlow;
            c.a = 0.45f * fade;
            out.push_back({"puff", Mat4::TRS(up, Quaternion::identity(), Vector3::one() * (1.6f + age)), c});
            break;
        }
        case Burst::Smoke:
            if (puffNow) puffs_.Emit(at, Vector3::zero(), kCrashSmoke);
            break;
        case Burst::Flame:
            if (puffNow) puffs_.Emit(at, Vector3::zero(), kFlame);
            break;
        }
    }
    bursts_ = std::move(now);
}

void SiteDressing::Dust(const World& world, float seconds) {
    std::unordered_map<const Transform*, Last> now;
    const auto terrains = world.FindObjectsOfType<Terrain>();
    auto ground = [&terrains](Vector3 p) {
        float best = -1e9f;
        for (const Terrain* t : terrains)
            best = std::max(best, t->SampleHeight(p));
        return best;
    };
    // Puffs come out at a steady rate, whatever the frame rate: so many per second while a cause lasts.
    dustDue_ += seconds * 14.0f;
    exhaustDue_ += seconds * 7.0f;
    const bool dustNow = dustDue_ >= 1.0f, exhaustNow = exhaustDue_ >= 1.0f;
    if (dustNow) dustDue_ -= std::floor(dustDue_);
    if (exhaustNow) exhaustDue_ -= std::floor(exhaustDue_);
    auto watch = [&](const Transform& t) -> const Last* {
        now[&t] = {t.position(), t.rotation(), t.localRotation()};
        const auto found = last_.find(&t);
        return found == last_.end() ? nullptr : &found->second;
    };
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->transform()->parent()) continue;
        Transform& root = *object->transform();
        for (const Exhaust& e : kExhausts) {
            if (object->name != e.machine) continue;
            const Last* before = watch(root);
            const float moved =
                before && seconds > 0.0f ? (root.position() - before->position).magnitude() / seconds : 0.0f;
            // Under throttle a machine is on the move; a still one idles without a plume.
            if (exhaustNow && moved > 0.4f)
                if (Transform* part = root.Find(e.part)) {
                    const Vector3 pipe = part->position() + part->rotation() * e.at;
                    puffs_.Emit(pipe, root.forward() * -0.5f, kExhaust);
                }
        }
        for (const char* path : kBuckets) {
            const std::string_view p(path);
            if (p.substr(0, p.find('/')) != object->name) continue;
            Transform* bucket = root.Find(p.substr(p.find('/') + 1));
            if (!bucket || !bucket->gameObject()->activeInHierarchy()) continue;
            const Last* before = watch(*bucket);
            if (!before || !dustNow || terrains.empty()) continue;
            const Vector3 at = bucket->position();
            const float above = at.y - ground(at);
            const float moved = (at - before->position).magnitude();
            const float turned = AngleBetween(before->rotation, bucket->rotation());
            const float tipped = AngleBetween(before->local, bucket->localRotation());
            // Biting: moving at or below the ground, or in the earth the game digs (its fill zone,
            // a heap above the ground the terrains give); tipping: turning on its pin in the air,
            // the earth falling out (swung round with the cab, it keeps its load).
            const bool inEarth = p == kBuckets[0] && GlobalScripts::RequiredAngleFill;
            if ((above < 0.7f || inEarth) && (moved > 0.01f || turned > 0.3f))
                puffs_.Emit({at.x, inEarth ? at.y - 0.6f : ground(at) + 0.3f, at.z}, {0, 0.4f, 0}, kDust);
            else if (above >= 0.7f && tipped > 0.6f)
                puffs_.Emit(at + Vector3{0, -0.6f, 0}, {0, -2.0f, 0}, kDust);
        }
        for (const char* path : kBeds) {
            const std::string_view p(path);
            if (p.substr(0, p.find('/')) != object->name) continue;
            Transform* bed = root.Find(p.substr(p.find('/') + 1));
            if (!bed) continue;
            const Last* before = watch(*bed);
            if (!before || !dustNow || terrains.empty()) continue;
            const float tilt = AngleBetween(root.rotation(), bed->rotation());
            // A bed raised past a few degrees and still moving tips its load out behind the truck.
            if (tilt > 12.0f && AngleBetween(before->rotation, bed->rotation()) > 0.05f) {
                const Vector3 tail = bed->position() - root.forward() * 1.0f;
                puffs_.Emit({tail.x, ground(tail) + 0.4f, tail.z}, root.forward() * -1.2f, kDust);
            }
        }
    }
    last_ = std::move(now);
}

} // namespace gw
