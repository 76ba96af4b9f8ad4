#pragma once
#include <string>

namespace gw {

// Why a loaded full-screen ad could not be shown.
struct AdErrorEventArgs {
    std::string message;
    const std::string& ToString() const { return message; }
};

} // namespace gw
