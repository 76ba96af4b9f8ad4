#pragma once
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace gw {

// Where a window run's log lines go: <data dir>/game.log, one line per entry, flushed as written.
// When the file passes its limit it becomes game.log.1 (replacing the older one) and a new file
// starts, so the log never grows past about twice the limit.
class GameLogFile {
  public:
    static constexpr long kLimitBytes = 1 << 20;

    explicit GameLogFile(std::filesystem::path file) : path_(std::move(file)) {}
    ~GameLogFile();
    GameLogFile(const GameLogFile&) = delete;
    GameLogFile& operator=(const GameLogFile&) = delete;

    void Write(std::string_view line);

  private:
    bool OpenFile();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    long size_ = 0;
};

} // namespace gw
