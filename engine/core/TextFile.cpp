#include "engine/core/TextFile.h"

#include <fstream>
#include <sstream>

namespace gw {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace gw
