#pragma once
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace gw::bench {

// What a scene load costs before its first frame: the file read and parsed, every object built
// and woken. False, with the reason, when the file cannot be read or built.
inline bool ReadAndBuildScene(const std::filesystem::path& file, World& world, std::string& error) {
    auto scene = SceneFile::Read(file, error);
    if (!scene || !scene->Instantiate(world, error)) return false;
    world.ActivatePending();
    return true;
}

} // namespace gw::bench
