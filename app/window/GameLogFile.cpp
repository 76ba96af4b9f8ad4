/*
 * Appends lines to a log opened on the first write, with a running byte count deciding when it is
 * rotated.
 */
#include "app/window/GameLogFile.h"

namespace gw {

GameLogFile::~GameLogFile() {
    if (file_) std::fclose(file_);
}

bool GameLogFile::OpenFile() {
    std::error_code ignored;
    std::filesystem::create_directories(path_.parent_path(), ignored);
    file_ = std::fopen(path_.string().c_str(), "ab");
    if (!file_) return false;
    // Appending to an existing file, size_ must start from the bytes already there.
    std::fseek(file_, 0, SEEK_END);
    size_ = std::ftell(file_);
    return true;
}

void GameLogFile::Write(std::string_view line) {
    if (!file_ && !OpenFile()) return;
    // The extra 1 is the newline; a line that exactly reaches the limit still fits.
    if (size_ + static_cast<long>(line.size()) + 1 > kLimitBytes) {
        std::fclose(file_);
        file_ = nullptr;
        std::error_code ignored;
        std::filesystem::rename(path_, path_.string() + ".1", ignored);
        if (!OpenFile()) return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    size_ += static_cast<long>(line.size()) + 1;
}

} // namespace gw
