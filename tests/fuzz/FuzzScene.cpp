// The scene loader on any bytes, and a few frames of whatever loads.
#include "engine/core/Application.h"
#include "engine/core/JsonFile.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/fuzz/FuzzTarget.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gw::fuzz::Quiet();
    std::string error;
    auto document = gw::ParseJson<nlohmann::json>(gw::fuzz::Text(data, size), "fuzz.json", error);
    if (!document) return 0;
    // The document is moved into the scene and must not be read afterwards.
    const auto scene = gw::SceneFile::FromJson(std::move(*document), "fuzz.json");
    gw::World world;
    if (!scene->Instantiate(world, error)) return 0;
    world.ActivatePending();
    // A loaded scene may ask to quit, which ends the loop early.
    for (int frame = 0; frame < 3 && !gw::Application::quitRequested(); ++frame)
        world.Frame(1.0 / 30);
    world.DestroyAll();
    // The quit request outlives this world, so it is cleared here; left set, it would make later
    // inputs in the same process skip their frames.
    gw::Application::ResetQuit();
    return 0;
}
