#include "app/WindowModule.h"

#include <type_traits>

#include "app/window/WindowRunner.h"

extern "C" int groundworks_run_window(const gw::Options* options, std::optional<gw::ScriptPlayer>* script,
                                      const gw::RunTape* tape) {
    return gw::RunWindow(*options, std::move(*script), *tape);
}

// The program finds the entry by its name; this keeps the two in step.
static_assert(std::is_same_v<gw::WindowModuleEntry, decltype(groundworks_run_window)>);
