#pragma once
#include <string_view>

namespace gw {

// Every ad message of the manager goes through here to the engine's log.
struct Logging {
    static void Log(std::string_view message);
};

} // namespace gw
