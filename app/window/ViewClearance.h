#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mat4.h"
#include "engine/render/PropDrawer.h"

namespace gw {

class GameObject;
class World;

// Keeps the drawn view out of the solid things only the window draws (the site's pallet racks,
// crates, cabins and buildings, the racks beyond the forklift bays): the game's cameras know
// nothing of them, and a chase camera swinging past a rack beside the forklift looked out from
// inside it. When one stands between the machine and the eye, the eye moves in front of it,
// toward the machine, looking the same way.
class ViewClearance {
  public:
    // A solid's box: its corners `lo` and `hi` in the frame `toWorld` places.
    struct Box {
        Mat4 toWorld, toLocal;
        Vector3 lo, hi;
    };
    // How far from a box the eye stays (beyond the lens's near plane), in the box's own units.
    static constexpr float kMargin = 0.6f;

    // Reads the bounds of the solid models (`models` holds props/ and the models that dress
    // scene objects); a model that cannot be read stands nowhere.
    void Load(const std::filesystem::path& models);
    // A new site: its props as placed (the solid ones become boxes), and the scene objects the
    // solid dressing models dress (boxes while they are shown).
    void Dress(const World& world, const std::vector<PropDrawer::Placement>& site);
    // Moves `eye` in front of the nearest box between `focus` and it; whether it moved. A box
    // holding `focus` is no obstacle.
    bool Clear(Vector3 focus, Vector3& eye) const;

    // Where the segment from `from` to `to` enters `box`, as a share of its length; none when it
    // misses or starts inside.
    static bool Enters(const Box& box, Vector3 from, Vector3 to, float& share);
    static Box Placed(const Mat4& toWorld, Vector3 lo, Vector3 hi);
    // The boxes standing now.
    std::vector<Box> Boxes() const;

  private:
    struct Bounds {
        Vector3 lo, hi;
    };
    std::map<std::string, Bounds> props_;     // site prop -> its bounds
    std::map<std::string, Bounds> dressings_; // scene object's name -> its dressing's bounds
    std::vector<Box> placed_;
    struct Dressed {
        Ref<GameObject> object;
        Bounds bounds;
    };
    std::vector<Dressed> dressed_;
};

} // namespace gw
