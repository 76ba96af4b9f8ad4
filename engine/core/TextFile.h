#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gw {

// The largest data file the game reads whole (scenes, settings, profiles, scripts): far above the
// biggest scene it ships, small enough that a wrong file never exhausts memory.
inline constexpr std::uintmax_t kMaxTextFileBytes = 64u << 20;

// Whether `file` can be read as a file: nothing, or false with "<file>: is a folder, not a file",
// "<file>: cannot be read" or "<file>: larger than N MB" in `error`.
bool CheckReadableFile(const std::filesystem::path& file, std::string& error,
                       std::uintmax_t maxBytes = kMaxTextFileBytes);

// The whole of a text file, or nothing with the reason CheckReadableFile gives in `error`.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, std::string& error,
                                        std::uintmax_t maxBytes = kMaxTextFileBytes);

// A file named by data (a scene's height map) inside `root`: a relative path with no ".." that
// does not lead out of `root` through a link either. Nothing, with the reason, otherwise.
std::optional<std::filesystem::path> FileInside(const std::filesystem::path& root,
                                                const std::string& relative, std::string& error);
// The part of that check that needs no disk: relative, no "..", not empty.
bool IsPlainRelativePath(const std::string& relative, std::string& error);

} // namespace gw
