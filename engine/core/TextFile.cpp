/*
 * Reads whole files under a size limit and keeps asset paths inside a root folder. ReadTextFile
 * first runs CheckReadableFile for a precise message, then enforces the limit again while reading.
 * FileInside rejects a bad path by its text alone before it asks the disk where the path leads.
 * Failures put their reason in error.
 */
#include "engine/core/TextFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace gw {

namespace fs = std::filesystem;

bool CheckReadableFile(const fs::path& file, std::string& error, std::uintmax_t maxBytes) {
    std::error_code ec;
    // Follows links, so a link to a regular file passes.
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        error = file.string() + ": cannot be read";
        return false;
    }
    if (fs::is_directory(status)) {
        error = file.string() + ": is a folder, not a file";
        return false;
    }
    // Pipes and devices stop here, before the open below, which could block on a pipe.
    if (!fs::is_regular_file(status)) {
        error = file.string() + ": cannot be read (not a regular file)";
        return false;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    // An unknown size is let through, since ReadTextFile counts the bytes itself.
    if (!ec && size > maxBytes) {
        // Shifting by 20 divides by 1048576, so 5242880 bytes reads as 5 MB.
        error = file.string() + ": larger than " + std::to_string(maxBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    return true;
}

std::optional<std::string> ReadTextFile(const fs::path& file, std::string& error, std::uintmax_t maxBytes) {
    if (!CheckReadableFile(file, error, maxBytes)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    // Read in pieces up to the limit: the size checked above may have grown since.
    char buffer[1 << 16];
    // The last, short piece makes read fail but still leaves bytes to take, hence the gcount test.
    // A file of 70000 bytes comes as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            error = file.string() + ": larger than " + std::to_string(maxBytes >> 20) + " MB";
            return std::nullopt;
        }
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error.
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    return text;
}

bool IsPlainRelativePath(const std::string& relative, std::string& error) {
    const fs::path path(relative);
    if (relative.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        error = "\"" + relative + "\" is not a path inside the assets folder";
        return false;
    }
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    for (const fs::path& part : path)
        if (part == "..") {
            error = "\"" + relative + "\" leads out of the assets folder";
            return false;
        }
    return true;
}

std::optional<fs::path> FileInside(const fs::path& root, const std::string& relative, std::string& error) {
    if (!IsPlainRelativePath(relative, error)) return std::nullopt;
    std::error_code ec;
    // The weak form accepts parts that do not exist, so a missing file is not an error here.
    const fs::path base = fs::weakly_canonical(root, ec);
    const fs::path resolved = ec ? fs::path() : fs::weakly_canonical(root / relative, ec);
    if (ec) {
        error = (root / relative).string() + ": cannot be read";
        return std::nullopt;
    }
    // A link inside the folder may point anywhere; only where it finally leads counts.
    const auto [baseEnd, resolvedAt] =
        std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    // The root must be used up part by part. For root /data/assets, /data/assets2/x stops at the
    // second part and is refused, where a plain text prefix would have matched.
    if (baseEnd != base.end()) {
        error = "\"" + relative + "\" leads out of the assets folder";
        return std::nullopt;
    }
    return resolved;
}

} // namespace gw
