#pragma once
#include <map>
#include <string>
#include <vector>

namespace gw {

// What a load asks the network for: keywords and network extras. The extra "npa" = "1" asks for
// non-personalised ads, the only extra the game sends.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;

    static AdRequest NonPersonalised() { return {{}, {{"npa", "1"}}}; }
    bool nonPersonalised() const {
        auto it = extras.find("npa");
        return it != extras.end() && it->second == "1";
    }
};

} // namespace gw
