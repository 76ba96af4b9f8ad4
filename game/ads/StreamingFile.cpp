/*
 * Checks file names and reads whole files, keeping both inside the streaming folder. IsSafeName
 * looks only at the text of a name, while Read resolves the real path on disk and does not call
 * IsSafeName.
 */
#include "game/ads/StreamingFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"

namespace gw {
namespace fs = std::filesystem;

bool StreamingFile::IsSafeName(std::string_view name) {
    if (!name.empty() && name.front() == '/') return false;
    for (char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ':') return false;
    // Whole path parts are compared, so "a/../b" is refused but "a..b" passes.
    for (const auto& part : fs::path(std::string(name)))
        if (part == "..") return false;
    return true;
}

std::optional<std::vector<unsigned char>> StreamingFile::Read(const std::string& address,
                                                              std::string& error) {
    std::string path = address;
    constexpr std::string_view scheme = "file://";
    if (path.compare(0, scheme.size(), scheme) == 0) path.erase(0, scheme.size());
    std::error_code rootError, targetError, ec;
    const fs::path root = fs::weakly_canonical(Application::streamingAssetsPath(), rootError);
    const fs::path target = fs::weakly_canonical(fs::path(path), targetError);
    // Comparing path parts avoids the trap of a text prefix: with root /a/stream, the target
    // /a/stream2/x becomes ../stream2/x and is refused.
    const fs::path relative = target.lexically_relative(root);
    if (rootError || targetError || root.empty() || relative.empty() || *relative.begin() == "..") {
        error = ": the path leaves the streaming folder";
        return std::nullopt;
    }
    std::ifstream in(target, std::ios::binary);
    // Some platforms let a stream open a directory, so that case is tested separately.
    if (!in || fs::is_directory(target, ec)) {
        error = ": " + relative.generic_string() + " cannot be read";
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace gw
