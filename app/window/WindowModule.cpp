#include "app/WindowModule.h"

#include "app/window/WindowRunner.h"

extern "C" int groundworks_run_window(const gw::Options* options, std::optional<gw::ScriptPlayer>* script) {
    return gw::RunWindow(*options, std::move(*script));
}

// The program finds the entry by its name; this keeps the two in step.
static_assert(sizeof(gw::WindowModuleEntry*) == sizeof(&groundworks_run_window));
