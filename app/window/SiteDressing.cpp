#include "app/window/SiteDressing.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "game/level/Control_Manager_Vorel.h"
#include "game/shell/GlobalScripts.h"

namespace gw {

void SiteDressing::Load(const std::filesystem::path& assets) {
    sites_ = assets / "sites";
    drawer_.Load(assets / "models" / "props");
}

void SiteDressing::Update(const World&) {
    // Only the gameplay scene has a mission manager; the menus keep their own look.
    const int mission = Control_Manager_Vorel::instance ? GlobalScripts::CurrLevelIndex : -1;
    if (mission != mission_) Dress(mission);
}

void SiteDressing::Dress(int mission) {
    mission_ = mission;
    auto& site = drawer_.site();
    site.clear();
    if (mission < 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "mission_%02d.json", mission);
    std::string error;
    // A missing or broken site file leaves the site bare; the game plays the same.
    if (!PropDrawer::ReadSite(sites_ / name, site, error)) Debug::Log("Site: " + error + "; left bare");
}

} // namespace gw
