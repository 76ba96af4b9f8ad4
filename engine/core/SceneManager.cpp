/*
 * Queues scene loads and carries them out in order when ProcessPending runs. The load calls only
 * check the scene and append to the pending list, so the caller's objects stay in place until
 * then. Activate makes the switch: it clears the old scene, names the new one, instantiates its
 * file and activates the result. An asynchronous load shares the queue, but reads its file
 * beforehand and can be held back by its operation.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace gw {
namespace {
struct PendingLoad {
    // Checked when queued and used unchecked later, so the build list must not shrink while loads
    // are pending.
    int index = -1;
    std::shared_ptr<AsyncOperation> operation; // null for a plain load
    // Keeps the file of a held asynchronous load between frames, so it is read only once.
    std::unique_ptr<SceneFile> prepared;
};
struct State {
    std::vector<BuildScene> scenes;
    Scene active;
    std::vector<PendingLoad> pending;
};
State& state() {
    static State s;
    return s;
}

void Fatal(const std::string& message) {
    if (SceneManager::onFatalError)
        SceneManager::onFatalError(message);
    else
        Debug::Log(message);
}

bool ValidIndex(int index) {
    return index >= 0 && index < SceneManager::sceneCountInBuildSettings();
}

void Activate(World& world, int index, std::unique_ptr<SceneFile> file) {
    world.DestroySceneObjects();
    // Set before instantiating, so code that asks for the active scene meanwhile gets the new one.
    // If the load then fails, the old objects are already gone and this name stays.
    state().active = {state().scenes[static_cast<size_t>(index)].name, index};
    std::string error;
    // A plain load arrives without a file and reads it here.
    if (!file) file = SceneFile::Read(state().scenes[static_cast<size_t>(index)].file, error);
    if (file && !file->Instantiate(world, error)) file.reset();
    if (!file) {
        Fatal(error);
        return;
    }
    world.ActivatePending();
}
} // namespace

void SceneManager::SetBuildScenes(std::vector<BuildScene> scenes) {
    state().scenes = std::move(scenes);
}
const std::vector<BuildScene>& SceneManager::buildScenes() {
    return state().scenes;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(state().scenes.size());
}

int SceneManager::BuildIndexOf(std::string_view name) {
    // The match is exact, and the first of two scenes with the same name wins.
    for (size_t i = 0; i < state().scenes.size(); ++i)
        if (state().scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

Scene SceneManager::GetActiveScene() {
    return state().active;
}

void SceneManager::LoadScene(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Debug::Log("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
    if (!ValidIndex(buildIndex)) {
        Debug::Log("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: out of range");
        return;
    }
    state().pending.push_back({buildIndex, nullptr, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Debug::Log("Scene '" + std::string(name) +
                   "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!ValidIndex(buildIndex)) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    state().pending.push_back({buildIndex, op, nullptr});
    return op;
}

void SceneManager::ProcessPending(World& world) {
    auto& pending = state().pending;
    // The front is fetched anew each turn, so a load requested during an activation is handled in
    // this same call, after those already waiting.
    while (!pending.empty()) {
        PendingLoad& load = pending.front();
        if (!load.operation) {
            const int index = load.index;
            // Taken off the list before Activate, because a load queued during activation may move
            // the vector's storage and leave the reference dangling.
            pending.erase(pending.begin());
            Activate(world, index, nullptr);
            continue;
        }
        if (!load.prepared) {
            std::string error;
            load.prepared = SceneFile::Read(state().scenes[static_cast<size_t>(load.index)].file, error);
            if (!load.prepared) {
                pending.erase(pending.begin());
                Fatal(error);
                return;
            }
            // Progress stays at 0.9 while the load is held, then goes to 1 after activation.
            load.operation->progress = 0.9f;
        }
        if (!load.operation->allowSceneActivation) return; // held: later loads wait behind it
        // Moved out first for the same reason as a plain load: the reference dies with the erase.
        PendingLoad done = std::move(load);
        pending.erase(pending.begin());
        Activate(world, done.index, std::move(done.prepared));
        done.operation->progress = 1.0f;
        done.operation->isDone = true;
    }
}

void SceneManager::Reset() {
    // The build list is kept; only queued loads and the active scene are forgotten.
    state().pending.clear();
    state().active = {};
}

} // namespace gw
