#pragma once
#include <filesystem>

#include "engine/render/PropDrawer.h"

namespace gw {

class World;

// The window's dressing of the gameplay scene: the props of the mission being played (assets/sites/mission_NN.json, written by tools/sitegen), swapped in when
// the mission changes. Nothing of it is in the scene, so headless runs never see it.
class SiteDressing {
public:
    // `assets` holds models/props/ and sites/.
    void Load(const std::filesystem::path& assets);
    // Follows the mission being played; call once a frame before the scene is drawn.
    void Update(const World& world);
    PropDrawer& drawer() { return drawer_; }
    int mission() const { return mission_; }

private:
    void Dress(int mission);

    std::filesystem::path sites_;
    PropDrawer drawer_;
    int mission_ = -2; // -1: no mission (the menus), -2: nothing dressed yet
};

} // namespace gw
