#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace gw {

// The build's settings file (web addresses, ad unit identifier sets, the test-ads switch, the
// connectivity address). Nothing of this is compiled into the program.
class BuildSettings {
  public:
    // Reads the file; on bad data returns false with the file, JSON path and reason in `error`.
    static bool Load(const std::filesystem::path& file, std::string& error);
    // The same for settings already in memory, named `name` in messages.
    static bool Parse(std::string_view text, const std::string& name, std::string& error);
    static void Set(nlohmann::json document);
    static const nlohmann::json& document();
    // A string at a '/'-separated path ("urls/privacy"); empty when absent or not a string.
    static std::string GetString(std::string_view path);

  private:
    static bool Use(nlohmann::json document, const std::string& name, std::string& error);
    static nlohmann::json& document_();
};

} // namespace gw
