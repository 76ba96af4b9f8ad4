// The script parser, and the player on whatever parses: a few frames of a small world.
#include "app/Script.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/fuzz/FuzzTarget.h"

#include <nlohmann/json.hpp>

namespace {

// The fixed stage for each script: a hidden panel and a button under a canvas, and a small
// terrain.
constexpr const char* kStage = R"({"objects": [
  {"id": 1, "name": "Canvas", "children": [
    {"id": 2, "name": "Panel", "active": false},
    {"id": 3, "name": "PlayButton", "components": [{"type": "Button"}]}]},
  {"id": 4, "name": "Ground", "position": [0, 0, 0], "components": [{"type": "Terrain",
    "fields": {"heightmapResolution": 9, "size": [20, 5, 20]}}]}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gw::fuzz::Quiet();
    std::string error;
    auto script = gw::Script::Parse(gw::fuzz::Text(data, size), "fuzz.gws", error);
    if (!script) return 0;
    // Parsed once and kept for the whole process; each input then gets a fresh world built from
    // it.
    static const auto stage = gw::SceneFile::FromJson(nlohmann::json::parse(kStage), "stage");
    gw::World world;
    if (!stage->Instantiate(world, error)) return 0;
    world.ActivatePending();
    gw::ScriptPlayer player(std::move(*script), "fuzz.gws");
    double time = 0.0;
    for (int frame = 0; frame < 5 && !player.failed() && !gw::Application::quitRequested(); ++frame) {
        // The callback holds player and time by reference and runs inside Frame. Time moves on
        // only afterwards, so the script sees 0, 0.5, 1, 1.5 and 2 s at most.
        world.onInput = [&] { player.RunDue(world, time); };
        world.Frame(0.5);
        time += 0.5;
    }
    // A script can request a quit, and that must not carry over to the next input.
    gw::Application::ResetQuit();
    return 0;
}
