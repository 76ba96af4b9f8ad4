/*
 * Gets a run ready in two steps that share the Boot fields. Prepare picks the asset and data
 * folders, loads the settings and the scene list and turns --scene into a build index, stopping at
 * the first failure. Start then hands those results to the engine's services and loads the scene,
 * so it needs a Prepare that returned 0.
 */
#include "app/Boot.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/JsonFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/shell/GlobalScripts.h"

namespace gw {
namespace {

// GROUNDWORKS_ASSETS, else the installed assets beside the program's bin/ folder, else the
// sources the program was built from (a build tree).
std::filesystem::path FindAssets() {
    // An empty variable counts as unset; the folder it names is taken without a check.
    if (const char* env = std::getenv("GROUNDWORKS_ASSETS"); env && *env) return env;
    const std::filesystem::path installed =
        (ProgramFolder() / GROUNDWORKS_INSTALLED_ASSETS).lexically_normal();
    std::error_code error;
    // The settings file marks a real install. A file system error reads as false here and falls
    // through to the source tree.
    if (std::filesystem::exists(installed / "settings.json", error)) return installed;
    return std::filesystem::path(GROUNDWORKS_SOURCE_DIR) / "assets";
}

// The working folder serves only when neither XDG_DATA_HOME nor HOME has a value.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "groundworks";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "groundworks";
    return std::filesystem::current_path() / "groundworks-data";
}

// Hands the scenes over only once every entry has passed, so a bad file leaves SceneManager's list
// as it was. Errors point into the document: a bad second entry is reported under /scenes/1.
bool ReadBuildOrder(const std::filesystem::path& scenesDir, std::string& error) {
    const auto file = scenesDir / "build.json";
    const auto document = ReadJsonFile<nlohmann::json>(file, error);
    if (!document) return false;
    const nlohmann::json& d = *document;
    if (!d.is_object() || !d.contains("scenes") || !d["scenes"].is_array()) {
        error = file.string() + ": /scenes: expected an array of scenes";
        return false;
    }
    std::vector<BuildScene> scenes;
    for (size_t i = 0; i < d["scenes"].size(); ++i) {
        const auto& s = d["scenes"][i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            error =
                file.string() + ": /scenes/" + std::to_string(i) + ": a scene has a \"name\" and a \"file\"";
            return false;
        }
        std::string reason;
        // The path is joined to the scenes folder below, and joining an absolute path would
        // replace that folder altogether.
        if (!IsPlainRelativePath(s["file"].get<std::string>(), reason)) {
            error = file.string() + ": /scenes/" + std::to_string(i) + "/file: " + reason;
            return false;
        }
        scenes.push_back({s["name"].get<std::string>(), scenesDir / s["file"].get<std::string>()});
    }
    SceneManager::SetBuildScenes(std::move(scenes));
    return true;
}

} // namespace

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : self.parent_path();
}

int Boot::Prepare(const Options& options, std::string& error) {
    assets = FindAssets();
    dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (!BuildSettings::Load(options.settings.empty() ? assets / "settings.json" : options.settings, error))
        return 3;
    if (!ReadBuildOrder(assets / "scenes", error)) return 3;
    if (!options.scene.empty()) {
        // A value that parses as an integer is taken as a build index, even if a scene bears that
        // name.
        if (auto index = detail::ParseInteger(options.scene)) {
            // With three scenes, 0 to 2 pass and 3 is a usage error. The check also keeps the cast
            // to int in range.
            if (*index < 0 || *index >= SceneManager::sceneCountInBuildSettings()) {
                error = "--scene: no scene with build index " + options.scene;
                return 2;
            }
            firstScene = static_cast<int>(*index);
        } else {
            firstScene = SceneManager::BuildIndexOf(options.scene);
            if (firstScene < 0) {
                error = "--scene: no scene named \"" + options.scene + "\" in the build";
                return 2;
            }
        }
    }
    return 0;
}

void Boot::Start(const Options& options, const std::function<void()>& keysOpen) {
    Application::Configure(options.headless, dataDir, assets / "streaming");
    Application::SetReachability(options.offline ? NetworkReachability::NotReachable
                                                 : NetworkReachability::ReachableViaLocalAreaNetwork);
    // Tests presence, not value, so a given 0 still overrides.
    if (options.memoryMb) Application::SetMemoryOverride(*options.memoryMb);
    PlayerPrefs::Open(dataDir / "prefs.sqlite3");
    if (keysOpen) keysOpen();
    // Comes ahead of LoadScene so that the chosen mission is in place for the first scene.
    if (options.mission) GlobalScripts::CurrLevelIndex = *options.mission;
    SceneManager::LoadScene(firstScene);
}

} // namespace gw
