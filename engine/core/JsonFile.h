#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace gw {

// Every JSON data file the game reads goes through here, so that any failure, whatever the
// parser throws (a syntax error, a number like 1e400 that no double holds, bad UTF-8), becomes
// "<name>: /: reason" in `error` and never an exception. Json is nlohmann::json or ordered_json.
template <class Json>
std::optional<Json> ParseJson(std::string_view text, const std::string& name, std::string& error);

// Reads the file first (ReadTextFile's size limit and messages), then parses it as above.
template <class Json> std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error);

} // namespace gw
