#pragma once
#include <string>

namespace gw {

// What a rewarded ad pays for being watched to its end.
struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

} // namespace gw
