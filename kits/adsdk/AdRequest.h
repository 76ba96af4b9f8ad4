#pragma once
#include <string>
#include <vector>

namespace gw {

// What a load asks the network for. The game sends plain requests: no keywords, extras or targeting.
struct AdRequest {
    std::vector<std::string> keywords;
};

} // namespace gw
