#pragma once
#include <filesystem>
#include <unordered_map>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/PropDrawer.h"
#include "engine/render/Puffs.h"
#include "engine/render/TerrainGround.h"

namespace gw {

class Transform;
class World;

// The window's dressing of the gameplay scene: the props of the mission being played
// (assets/sites/mission_NN.json, written by tools/sitegen), swapped in when the mission changes,
// and the effects read off the scene each frame: coins that spin and glow, a ring over each
// checkpoint, dust where a bucket digs or tips and where a bed tips, exhaust from machines on the
// move, and in place of the scene's solid effect spheres a coin that flies up from a pick-up and
// the smoke and flames of a crash. Nothing of it is in the scene, so headless runs never see it.
class SiteDressing {
  public:
    // `assets` holds models/props/ and sites/.
    void Load(const std::filesystem::path& assets);
    // Follows the mission being played and the world's moving parts; once a frame before the
    // scene is drawn.
    void Update(const World& world, float seconds);
    PropDrawer& drawer() { return drawer_; }
    int mission() const { return mission_; }
    const Puffs& puffs() const { return puffs_; }
    // The ground the mission's site paints over the terrains (the snow lane's snowfield).
    const std::vector<GroundPatch>& ground() const { return ground_; }

  private:
    struct Last {
        Vector3 position;
        Quaternion rotation;
        Quaternion local; // against its parent: a bucket turned on its pin, not swung with the cab
    };
    void Dress(int mission);
    void Markers(const World& world, float time);
    void Dust(const World& world, float seconds);
    void Bursts(const World& world, float seconds, float time);

    std::filesystem::path sites_;
    PropDrawer drawer_;
    std::vector<GroundPatch> ground_;
    Puffs puffs_;
    // Where each watched part was last frame; rebuilt every frame from what is found.
    std::unordered_map<const Transform*, Last> last_;
    // How long each of the scene's effect spheres (a pick-up's glow, a crash's smoke and flames)
    // has been showing; dropped when it goes.
    std::unordered_map<const Transform*, float> bursts_;
    float dustDue_ = 0.0f, exhaustDue_ = 0.0f, burstDue_ = 0.0f;
    int mission_ = -2; // -1: no mission (the menus), -2: nothing dressed yet
};

} // namespace gw
