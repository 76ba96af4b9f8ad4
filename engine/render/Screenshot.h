#pragma once
#include <filesystem>
#include <string>

namespace gw {

// Saves what the current framebuffer shows as a PNG.
class Screenshot {
  public:
    static bool Save(const std::filesystem::path& file, int width, int height, std::string& error);
};

} // namespace gw
