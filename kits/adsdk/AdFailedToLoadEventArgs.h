#pragma once
#include <string>

namespace gw {

// Why the network sent no ad. The text form is what the network said, so logs quote it unchanged.
struct AdFailedToLoadEventArgs {
    std::string message;
    const std::string& ToString() const { return message; }
};

} // namespace gw
