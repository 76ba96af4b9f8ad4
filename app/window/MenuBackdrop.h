#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "engine/render/PropDrawer.h"
#include "engine/render/Puffs.h"

namespace gw {

class Terrain;
class Transform;

// The main menu's live backdrop: a small dig site in a world of its own beside the game's, drawn
// but never played. The gameplay scene's excavator and dump truck stand on it, dressed by their
// models; the excavator digs a pit and loads the truck in a loop timed by the clock alone, so a
// screenshot at S seconds always shows the same moment, and a camera drifts slowly round them.
// The site's props and dust go out as one frame's PropDrawer placements.
class MenuBackdrop {
  public:
    // The excavator's joints at one moment, degrees: the upper's swing, and the pitch of the boom,
    // the stick and the bucket on their pivots (negative raises, as the rigs drive them).
    struct Pose {
        float swing, boom, arm, bucket;
    };
    static constexpr double kCycleSeconds = 14.0;
    static constexpr float kGround = 10.0f; // the site's ground level, as the gameplay scene's

    // Builds the site. The machines' frames are read from `gameplayScene`, the scene their models
    // dress, so every part hangs on the pivot it was made for. False, with the reason, when that
    // file holds no excavator; the menu then keeps its flat drawing.
    bool Build(const std::filesystem::path& gameplayScene, std::string& error);
    bool built() const { return world_ != nullptr; }

    // Whether `world` shows the main menu, with no camera of its own and no loading cover over it.
    static bool Wanted(const World& world);
    // The dig cycle at `seconds` on the clock.
    static Pose PoseAt(double seconds);

    // Moves the machines and the camera (for a view `aspect` wide per unit high) to `seconds` on
    // the clock, lets the dust of the last `step` seconds rise, and appends this frame's props and
    // dust to `out`.
    void Update(double seconds, float step, float aspect, std::vector<PropDrawer::Placement>& out);

    World& world() { return *world_; }
    const Transform* bucket() const { return bucket_; }
    // Where the truck's bed is, and the height of its rim.
    Vector3 bedCentre() const;
    float bedRim() const;
    float GroundAt(Vector3 p) const;
    size_t dust() const { return dust_.size(); }

  private:
    void BuildGround();
    void BuildCamera();

    std::unique_ptr<World> world_;
    Transform* cab_ = nullptr;
    Transform* boom_ = nullptr;
    Transform* arm_ = nullptr;
    Transform* bucket_ = nullptr;
    Transform* bed_ = nullptr;
    Transform* camera_ = nullptr;
    const Terrain* ground_ = nullptr;
    Puffs dust_;
    float dustDue_ = 0.0f;
    Vector3 lastBucket_;
    bool hadBucket_ = false;
};

} // namespace gw
