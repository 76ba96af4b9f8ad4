#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// Files read at run time from the streaming-assets folder. Names built from saved keys are
// untrusted: a name that is absolute, climbs with "..", holds a backslash or a control character,
// or resolves (through links) outside the folder is refused, and nothing outside is read.
struct StreamingFile {
    // True when `name` stays inside the streaming folder when joined to it.
    static bool IsSafeName(std::string_view name);
    // Reads a "file://" address or a plain path inside the streaming folder. On failure returns
    // nothing and an error text that names no absolute path.
    static std::optional<std::vector<unsigned char>> Read(const std::string& address, std::string& error);
};

} // namespace gw
