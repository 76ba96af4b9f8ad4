#pragma once
#include <string_view>

namespace gw {

// The network's identifier forms: "ca-app-pub-" + 16 publisher digits + "/" + 10 unit digits for
// an ad unit, "~" in place of the slash for an application.
struct AdUnitId {
    static bool IsUnitId(std::string_view id) { return Matches(id, '/'); }
    static bool IsAppId(std::string_view id) { return Matches(id, '~'); }

  private:
    static bool Digits(std::string_view s) {
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    }
    static bool Matches(std::string_view id, char separator) {
        constexpr std::string_view prefix = "ca-app-pub-";
        if (id.size() != prefix.size() + 16 + 1 + 10 || id.substr(0, prefix.size()) != prefix) return false;
        return Digits(id.substr(prefix.size(), 16)) && id[prefix.size() + 16] == separator &&
               Digits(id.substr(prefix.size() + 17));
    }
};

} // namespace gw
