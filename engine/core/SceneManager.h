#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace gw {

class World;

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return buildIndex >= 0; }
};

struct BuildScene {
    std::string name;
    std::filesystem::path file;
};

// Scenes by name and build index. A load takes effect at the start of the next frame: every object
// not marked to survive loads is destroyed and the new scene's objects are created in file order.
class SceneManager {
  public:
    static void SetBuildScenes(std::vector<BuildScene> scenes);
    static const std::vector<BuildScene>& buildScenes();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(std::string_view name);

    static Scene GetActiveScene();
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Called by the world at the start of each frame.
    static void ProcessPending(World& world);
    // Bad scene data is fatal to the program; the runner decides how to end it.
    static inline std::function<void(const std::string&)> onFatalError;
    static void Reset();
};

} // namespace gw
