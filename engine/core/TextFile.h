#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace gw {

// The whole of a text file, or nothing with "<file>: cannot be read" in `error`.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error);

} // namespace gw
