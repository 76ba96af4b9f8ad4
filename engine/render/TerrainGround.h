#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace gw {

// A stretch of ground the window paints over the terrains' own layers: a turned rectangle of one
// look (an alphamap layer's, by number) that fades out past its edges. It is dressing, like the
// site's props (the snow lane's snowfield): the alphamaps, the game and headless runs never see it.
struct GroundPatch {
    int layer = 0;
    float x = 0, z = 0;          // world centre
    float width = 0, length = 0; // metres across and along, before the turn
    float yaw = 0;               // degrees about y, as the props turn
    float feather = 1;           // metres over which it fades out past its edges
    bool operator==(const GroundPatch&) const = default;

    // 1 inside, easing to 0 at `feather` metres outside.
    float Weight(float worldX, float worldZ) const;

    // The "ground" list of a site file (assets/sites/mission_NN.json); none is fine. False with
    // the reason for a list that is not a list of looks, places and sizes.
    static bool ReadSite(const std::filesystem::path& file, std::vector<GroundPatch>& out,
                         std::string& error);
};

} // namespace gw
