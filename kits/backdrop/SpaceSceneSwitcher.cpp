/*
 * Swaps backdrop scenes inside the current world while one static record remembers the name and
 * root objects of the one on show. Start picks the first backdrop, and SwitchScene reads and
 * instantiates the new scene before destroying the old roots. A failed read or instantiation
 * therefore leaves the old backdrop and its record in place.
 */
#include "kits/backdrop/SpaceSceneSwitcher.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace gw {

GW_COMPONENT(SpaceSceneSwitcher) {
    t.field("sceneNames", &SpaceSceneSwitcher::sceneNames)
        .field("firstScene", &SpaceSceneSwitcher::firstScene);
}

namespace {
struct Backdrop {
    std::string name;
    std::vector<Ref<GameObject>> roots;

    // True while at least one root still exists, so a remembered name stops counting once its
    // objects are gone.
    bool shown() const {
        return std::any_of(roots.begin(), roots.end(), [](const Ref<GameObject>& r) { return bool(r); });
    }
};
Backdrop& backdrop() {
    static Backdrop b;
    return b;
}

void Refuse(const std::string& reason) {
    if (SceneManager::onFatalError)
        SceneManager::onFatalError(reason);
    else
        Debug::Log(reason);
}
} // namespace

void SpaceSceneSwitcher::Start() {
    // An index outside the list, such as -1, starts with no backdrop.
    if (firstScene >= 0 && firstScene < static_cast<int>(sceneNames.size()))
        SwitchScene(sceneNames[static_cast<size_t>(firstScene)]);
}

std::string SpaceSceneSwitcher::Current() {
    return backdrop().shown() ? backdrop().name : std::string();
}

bool SpaceSceneSwitcher::SwitchScene(std::string_view name) {
    Backdrop& shown = backdrop();
    if (shown.shown() && shown.name == name) return true;
    const int index = SceneManager::BuildIndexOf(name);
    if (index < 0) {
        Debug::Log("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    std::string error;
    auto file = SceneFile::Read(SceneManager::buildScenes()[static_cast<size_t>(index)].file, error);
    World& world = World::Current();
    // Marks the newest object before loading. If its serial is 40, roots with 41 or more belong to
    // the new backdrop. This relies on serials rising in the order of objects().
    const std::uint64_t before = world.objects().empty() ? 0 : world.objects().back()->serial();
    if (!file || !file->Instantiate(world, error)) {
        Refuse(error);
        return false;
    }
    for (const Ref<GameObject>& old : shown.roots)
        if (old) world.Destroy(old.get());
    shown.name = std::string(name);
    shown.roots.clear();
    for (GameObject* root : world.Roots())
        if (root->serial() > before) shown.roots.push_back(root);
    return true;
}

} // namespace gw
