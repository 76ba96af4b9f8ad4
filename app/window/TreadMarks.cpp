#include "app/window/TreadMarks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace gw {
namespace {

// A machine's wheels lie under its `Wheels`, each a cylinder turned on its side: its scale's x
// is the diameter, y half the width. A crawler's belts are boxes the length of the track.
constexpr const char* kWheels = "Wheels";
constexpr const char* kBelts[] = {"TrackLeft/TrackLeftBelt", "TrackRight/TrackRightBelt"};
// Along a belt, a tread point at most this far from the next.
constexpr float kBeltSpacing = 1.0f;
// Further than this in one frame is a jump (a reset, a restart), not a roll.
constexpr float kJumpMetres = 2.0f;

} // namespace

std::vector<TerrainBake::Tread> TreadMarks::Of(const Transform& machine) {
    std::vector<TerrainBake::Tread> treads;
    if (const Transform* wheels = machine.Find(kWheels))
        for (const Transform* wheel : wheels->children()) {
            if (!wheel->gameObject()->activeInHierarchy()) continue;
            const Vector3 scale = wheel->lossyScale();
            const float radius = std::fabs(scale.x) / 2;
            treads.push_back({wheel->position() - Vector3{0.0f, radius, 0.0f}, std::fabs(scale.y)});
        }
    for (const char* path : kBelts) {
        const Transform* belt = machine.Find(path);
        if (!belt || !belt->gameObject()->activeInHierarchy()) continue;
        const Vector3 scale = belt->lossyScale();
        const float length = std::fabs(scale.z), width = std::fabs(scale.x);
        const int points = std::max(2, static_cast<int>(std::ceil(length / kBeltSpacing)) + 1);
        // From end to end of the underside, less half a width at each end where the belt curls up.
        const float inset = std::min(width / 2, length / 2) / length;
        for (int i = 0; i < points; ++i) {
            const float along = -0.5f + inset + (1.0f - 2.0f * inset) * static_cast<float>(i) / (points - 1);
            treads.push_back({belt->TransformPoint({0.0f, -0.5f, along}), width / 2});
        }
    }
    return treads;
}

std::vector<TerrainBake::Tread> TreadMarks::Update(const World& world) {
    std::vector<TerrainBake::Tread> all;
    std::map<std::pair<const Transform*, size_t>, Vector3> seen;
    for (const auto& object : world.objects()) {
        if (object->transform()->parent() || !object->activeInHierarchy()) continue;
        const Transform* machine = object->transform();
        std::vector<TerrainBake::Tread> treads = Of(*machine);
        for (size_t i = 0; i < treads.size(); ++i) {
            const auto key = std::make_pair(machine, i);
            const auto last = last_.find(key);
            if (last != last_.end()) {
                const float moved = Vector3::Distance(treads[i].at, last->second);
                treads[i].moved = moved < kJumpMetres ? moved : 0.0f;
            }
            seen.emplace(key, treads[i].at);
            if (treads[i].moved > 0.0f) all.push_back(treads[i]);
        }
    }
    last_ = std::move(seen);
    return all;
}

} // namespace gw
