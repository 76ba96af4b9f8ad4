#include "app/window/MenuBackdrop.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/window/HeapViews.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/terrain/Terrain.h"

namespace gw {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFieldOfView = 42.0f;

// The cycle as key poses: reach over the pit, bite, curl the load in, lift, swing to the truck,
// tip, swing back. Between two keys the joints ease in and out.
struct Key {
    double at;
    MenuBackdrop::Pose pose;
};
constexpr Key kCycle[] = {
    {0.0, {0.0f, -8.0f, -45.0f, -60.0f}},    {2.2, {0.0f, 17.0f, -22.0f, -45.0f}},
    {4.2, {0.0f, 20.0f, 8.0f, 30.0f}},       {5.2, {0.0f, 12.0f, 8.0f, 48.0f}},
    {6.6, {25.0f, -14.0f, 0.0f, 48.0f}},     {8.4, {90.0f, -14.0f, 4.0f, 48.0f}},
    {9.4, {90.0f, -14.0f, 4.0f, -62.0f}},    {10.4, {90.0f, -14.0f, 4.0f, -66.0f}},
    {12.6, {12.0f, -10.0f, -35.0f, -60.0f}}, {14.0, {0.0f, -8.0f, -45.0f, -60.0f}},
};
static_assert(kCycle[std::size(kCycle) - 1].at == MenuBackdrop::kCycleSeconds);

// The machines, where the gameplay scene has them; the site is laid round the excavator.
constexpr const char* kMachines[] = {"Excavator", "Truck"};
constexpr Vector3 kExcavatorAt{0.0f, MenuBackdrop::kGround, 0.0f};
// Side on to the excavator's right, its bed where the bucket comes round to at 90 degrees.
constexpr Vector3 kTruckAt{10.6f, MenuBackdrop::kGround, 0.9f};
// The pit, where the bucket bites 9.5 m ahead of the excavator.
constexpr Vector3 kPit{0.3f, MenuBackdrop::kGround, 9.4f};
constexpr float kPitRadius = 4.0f, kPitDepth = 0.8f, kEarthRadius = 9.0f;

// The site's dressing: prop, where (x, z; on the ground), turn, size.
struct Prop {
    const char* prop;
    float x, z, yaw;
    Vector3 scale;
};
constexpr Prop kProps[] = {
    {"earth_heap", 5.0f, 13.5f, 20.0f, {5.0f, 2.0f, 4.5f}},
    {"gravel_heap", -14.0f, -4.0f, 0.0f, {8.0f, 3.0f, 7.0f}},
    {"cabin", -12.0f, -12.0f, 70.0f, {1.0f, 1.0f, 1.0f}},
    {"light_tower", -8.0f, 4.0f, 30.0f, {1.0f, 1.0f, 1.0f}},
    {"cone", 4.5f, 15.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"cone", 7.0f, 14.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"cone", 9.5f, 13.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"cone", -3.0f, 16.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"barrier", 15.5f, 8.0f, 90.0f, {1.0f, 1.0f, 1.0f}},
    {"fence", -18.0f, 8.0f, 90.0f, {1.0f, 1.0f, 1.0f}},
    {"fence", -18.0f, 4.4f, 90.0f, {1.0f, 1.0f, 1.0f}},
    {"fence", -18.0f, 0.8f, 90.0f, {1.0f, 1.0f, 1.0f}},
    {"fence", -18.0f, -2.8f, 90.0f, {1.0f, 1.0f, 1.0f}},
    {"rock", 14.0f, 16.0f, 40.0f, {1.2f, 1.0f, 1.2f}},
    {"rock", -10.0f, 20.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"tree", -24.0f, 18.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"tree", -30.0f, 6.0f, 50.0f, {1.2f, 1.2f, 1.2f}},
    {"round_tree", -26.0f, -10.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"tree", 24.0f, -16.0f, 0.0f, {1.1f, 1.1f, 1.1f}},
    {"round_tree", 28.0f, 10.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"tree", 20.0f, 30.0f, 0.0f, {1.3f, 1.3f, 1.3f}},
    {"tree", -16.0f, 34.0f, 0.0f, {1.0f, 1.0f, 1.0f}},
    {"round_tree", 4.0f, 40.0f, 0.0f, {1.2f, 1.2f, 1.2f}},
    {"tree", -40.0f, 26.0f, 0.0f, {1.4f, 1.4f, 1.4f}},
};

// Bucketfuls a truck takes before the next empty one comes in.
constexpr int kLoadsPerTruck = 4;
// The ground's layers, in the terrain's order.
enum Layer { kGrass, kLooseEarth, kPackedDirt, kLayers };
// Dust where the bucket bites and where its load falls.
const Puffs::Kind kDust{{0.62f, 0.52f, 0.40f, 0.55f}, 1.6f, 0.6f, 2.4f, 0.35f, 1.5f};

float Ease(float f) {
    return f * f * (3.0f - 2.0f * f);
}

// A copy of a scene object's tree with only its names and frames: the models hang their parts
// on these, and nothing of the machine's behaviour comes along.
nlohmann::json FramesOnly(const nlohmann::json& object) {
    nlohmann::json out = nlohmann::json::object();
    for (const char* key : {"name", "active", "position", "rotation", "scale"})
        if (object.contains(key)) out[key] = object[key];
    if (object.contains("children") && object["children"].is_array()) {
        out["children"] = nlohmann::json::array();
        for (const auto& child : object["children"])
            if (child.is_object()) out["children"].push_back(FramesOnly(child));
    }
    return out;
}

} // namespace

MenuBackdrop::Pose MenuBackdrop::PoseAt(double seconds) {
    const double t = std::fmod(std::fmod(seconds, kCycleSeconds) + kCycleSeconds, kCycleSeconds);
    size_t i = 1;
    while (i + 1 < std::size(kCycle) && kCycle[i].at <= t)
        ++i;
    const Key &a = kCycle[i - 1], &b = kCycle[i];
    const float f = Ease(static_cast<float>((t - a.at) / (b.at - a.at)));
    auto mix = [f](float x, float y) { return x + (y - x) * f; };
    return {mix(a.pose.swing, b.pose.swing), mix(a.pose.boom, b.pose.boom), mix(a.pose.arm, b.pose.arm),
            mix(a.pose.bucket, b.pose.bucket)};
}

bool MenuBackdrop::Wanted(const World& world) {
    const GameObject* menu = world.Find("MenuCanvas");
    if (!menu || !menu->activeInHierarchy() || !world.Find("MenuCanvas/MainButtons")) return false;
    if (const GameObject* cover = world.Find("MenuCanvas/LoadingOverlay");
        cover && cover->activeInHierarchy())
        return false;
    for (const Camera* c : world.FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) return false;
    return true;
}

bool MenuBackdrop::Build(const std::filesystem::path& gameplayScene, std::string& error) {
    const auto scene = ReadJsonFile<nlohmann::json>(gameplayScene, error);
    if (!scene) return false;
    nlohmann::json objects = nlohmann::json::array();
    if (scene->contains("objects") && (*scene)["objects"].is_array())
        for (const auto& o : (*scene)["objects"])
            for (const char* name : kMachines)
                if (o.is_object() && o.value("name", "") == name) objects.push_back(FramesOnly(o));
    if (objects.size() != std::size(kMachines)) {
        error =
            gameplayScene.filename().string() + ": no excavator and dump truck to stand on the menu's site";
        return false;
    }
    auto world = std::make_unique<World>(World::Aside{});
    const auto frames =
        SceneFile::FromJson({{"name", "MenuBackdrop"}, {"objects", objects}}, "menu backdrop");
    if (!frames->Instantiate(*world, error)) return false;
    world_ = std::move(world);
    Transform* excavator = world_->Find("Excavator")->transform();
    Transform* truck = world_->Find("Truck")->transform();
    excavator->SetPositionAndRotation(kExcavatorAt, Quaternion::identity());
    truck->SetPositionAndRotation(kTruckAt, Quaternion::identity());
    cab_ = excavator->Find("Cab");
    boom_ = excavator->Find("Cab/Boom");
    arm_ = excavator->Find("Cab/Boom/Arm");
    bucket_ = excavator->Find("Cab/Boom/Arm/ExcavatorBucket");
    bed_ = truck->Find("BedPivot");
    if (!cab_ || !boom_ || !arm_ || !bucket_ || !bed_) {
        world_.reset();
        error = gameplayScene.filename().string() + ": the excavator has no cab, boom, stick and bucket";
        return false;
    }
    BuildGround();
    BuildCamera();
    world_->ActivatePending();
    std::vector<PropDrawer::Placement> first;
    Update(0.0, 0.0f, 16.0f / 9.0f, first);
    return true;
}

void MenuBackdrop::BuildGround() {
    // The gameplay scene's ground, 600 m square: the horizon's hills and trees are laid round it.
    constexpr int kResolution = 257, kAlpha = 256;
    const Vector3 size{600.0f, 40.0f, 600.0f};
    const Vector3 corner{-300.0f, 0.0f, -300.0f};
    auto data = std::make_shared<TerrainData>(kResolution, size, kAlpha, kLayers);
    FloatArray2D heights(kResolution, kResolution);
    const float step = size.x / static_cast<float>(kResolution - 1);
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x) {
            const float wx = corner.x + static_cast<float>(x) * step,
                        wz = corner.z + static_cast<float>(z) * step;
            const float d = std::hypot(wx - kPit.x, wz - kPit.z);
            // A bowl dug where the bucket bites; a gentle roll of the land far from the site.
            const float pit =
                d < kPitRadius ? kPitDepth * (0.5f + 0.5f * std::cos(d / kPitRadius * kPi)) : 0.0f;
            const float far = std::clamp((std::hypot(wx, wz) - 60.0f) / 120.0f, 0.0f, 1.0f);
            const float roll = far * 2.5f * std::sin(wx * 0.021f) * std::cos(wz * 0.017f);
            heights(z, x) = (kGround - pit + roll) / size.y;
        }
    data->SetHeights(0, 0, heights);
    FloatArray3D layers(kAlpha, kAlpha, kLayers);
    const float cell = size.x / static_cast<float>(kAlpha);
    for (int z = 0; z < kAlpha; ++z)
        for (int x = 0; x < kAlpha; ++x) {
            const float wx = corner.x + (static_cast<float>(x) + 0.5f) * cell;
            const float wz = corner.z + (static_cast<float>(z) + 0.5f) * cell;
            // Loose earth round the pit, packed dirt along the way the truck comes in.
            const float pit = 1.0f - std::hypot(wx - kPit.x, (wz - kPit.z) * 0.8f) / kEarthRadius;
            const float track = 1.0f - std::fabs(wx - kTruckAt.x) / 3.5f;
            const float earth = std::clamp(pit * 2.0f, 0.0f, 1.0f);
            const float dirt =
                std::clamp(wz > -40.0f && wz < 14.0f ? track * 1.5f : 0.0f, 0.0f, 1.0f - earth);
            layers(z, x, kGrass) = 1.0f - earth - dirt;
            layers(z, x, kLooseEarth) = earth;
            layers(z, x, kPackedDirt) = dirt;
        }
    data->SetAlphamaps(0, 0, layers);
    // Named as the gameplay scene's ground, so the horizon model dresses it the same way.
    GameObject* ground = world_->CreateGameObject("Terrain");
    ground->transform()->set_position(corner);
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->terrainData = data;
    ground_ = terrain;
}

void MenuBackdrop::BuildCamera() {
    GameObject* camera = world_->CreateGameObject("MenuCamera");
    auto* lens = camera->AddComponent<Camera>();
    lens->fieldOfView = kFieldOfView;
    lens->farClipPlane = 1400.0f;
    camera_ = camera->transform();
}

float MenuBackdrop::GroundAt(Vector3 p) const {
    return ground_ ? ground_->GetPosition().y + ground_->SampleHeight(p) : kGround;
}

Vector3 MenuBackdrop::bedCentre() const {
    // The bed's box runs 5 m back from its hinge.
    return bed_->position() + bed_->forward() * 2.5f;
}

float MenuBackdrop::bedRim() const {
    return bed_->position().y + 1.3f;
}

void MenuBackdrop::Update(double seconds, float step, float aspect, std::vector<PropDrawer::Placement>& out) {
    const Pose pose = PoseAt(seconds);
    cab_->set_localEulerAngles({0.0f, pose.swing, 0.0f});
    boom_->set_localEulerAngles({pose.boom, 0.0f, 0.0f});
    arm_->set_localEulerAngles({pose.arm, 0.0f, 0.0f});
    bucket_->set_localEulerAngles({pose.bucket, 0.0f, 0.0f});

    // The camera drifts to and fro round the site over a minute. It stands far enough back for
    // the site to fill the left of the screen, whatever its shape, and looks past it to the
    // right, so the machines stay clear of the buttons.
    const float t = static_cast<float>(std::fmod(seconds, 3600.0));
    const float yaw = (-38.0f + 14.0f * std::sin(t * 2.0f * kPi / 70.0f)) * kPi / 180.0f;
    const Vector3 centre{4.5f, kGround + 1.5f, 4.0f};
    const float halfHeight = std::tan(kFieldOfView * 0.5f * kPi / 180.0f);
    const float distance = std::max(30.0f, 58.0f / aspect) + 1.5f * std::sin(t * 2.0f * kPi / 45.0f);
    const Vector3 eye = centre + Vector3{std::sin(yaw), 0.0f, std::cos(yaw)} * distance +
                        Vector3{0.0f, distance * 0.3f, 0.0f};
    const Vector3 toward = (centre - eye).normalized();
    const Vector3 right = Vector3{toward.z, 0.0f, -toward.x}.normalized();
    // Half way out to the screen's left edge.
    const float aside = 0.5f * halfHeight * aspect * (centre - eye).magnitude();
    camera_->SetPositionAndRotation(eye,
                                    Quaternion::LookRotation((centre + right * aside - eye).normalized()));

    for (const Prop& p : kProps) {
        const Vector3 at{p.x, 0.0f, p.z};
        out.push_back(
            {p.prop, Mat4::TRS({p.x, GroundAt(at), p.z}, Quaternion::Euler(0.0f, p.yaw, 0.0f), p.scale)});
    }
    // The load: in the bucket from the curl until it pours out over the bed, and in the bed, a
    // little more after each bucketful until the truck is full and the cycle starts it again.
    const double phase = std::fmod(std::fmod(seconds, kCycleSeconds) + kCycleSeconds, kCycleSeconds);
    const auto heap = [&out](const Transform& part, const HeapViews::Hold& hold, float amount, float slide) {
        if (const auto shape = HeapViews::Shape(hold, amount, slide))
            out.push_back({"load_heap",
                           Mat4::TRS(part.position(), part.rotation(), part.lossyScale()) * *shape,
                           HeapViews::DugEarth()});
    };
    const auto between = [phase](size_t from, size_t to) {
        return static_cast<float>(
            std::clamp((phase - kCycle[from].at) / (kCycle[to].at - kCycle[from].at), 0.0, 1.0));
    };
    if (phase > kCycle[2].at && phase < kCycle[7].at)
        heap(*bucket_, HeapViews::BucketHold(), between(2, 3), between(5, 6));
    const int load = static_cast<int>(std::floor(seconds / kCycleSeconds)) % kLoadsPerTruck;
    heap(*bed_, HeapViews::BedHold(), (static_cast<float>(load) + between(5, 7)) / kLoadsPerTruck, 0.0f);

    // Dust: at a steady rate while the bucket moves at the ground, or tips out over the bed.
    const Vector3 at = bucket_->position();
    const float moved = hadBucket_ ? (at - lastBucket_).magnitude() : 0.0f;
    lastBucket_ = at;
    hadBucket_ = true;
    const float ground = GroundAt(at);
    const bool biting = at.y - ground < 0.8f && moved > 0.005f;
    const bool tipping = phase > kCycle[5].at && phase < kCycle[7].at;
    dustDue_ += step * 12.0f;
    while (dustDue_ >= 1.0f) {
        dustDue_ -= 1.0f;
        if (biting) dust_.Emit({at.x, ground + 0.3f, at.z}, {0.0f, 0.4f, 0.0f}, kDust);
        if (tipping) dust_.Emit(at + Vector3{0.0f, -0.8f, 0.0f}, {0.0f, -1.5f, 0.0f}, kDust);
    }
    dust_.Step(step);
    dust_.Place("puff", out);
}

} // namespace gw
