// The saved-key store on any file: the bytes become prefs.sqlite3 (the first 32 KB) and, when
// there are more, its WAL; the store is opened, read, written and closed again.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

namespace {

fs::path Scratch() {
    static const fs::path dir = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("gw-fuzz-prefs-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gw::fuzz::Quiet();
    const fs::path dir = Scratch();
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
    constexpr std::size_t kMainFile = 32 * 1024;
    Write(dir / "prefs.sqlite3", data, std::min(size, kMainFile));
    if (size > kMainFile) Write(dir / "prefs.sqlite3-wal", data + kMainFile, size - kMainFile);

    gw::PlayerPrefs::Open(dir / "prefs.sqlite3");
    (void)gw::PlayerPrefs::GetInt("Tank1");
    (void)gw::PlayerPrefs::GetString("GameId");
    gw::PlayerPrefs::SetInt("Tank1", gw::PlayerPrefs::GetInt("Tank1") + 1);
    gw::PlayerPrefs::SetString("GameId", "fuzz");
    gw::PlayerPrefs::Close();
    // What was written must read back.
    gw::PlayerPrefs::Open(dir / "prefs.sqlite3");
    if (gw::PlayerPrefs::SaveProblem() == std::nullopt && gw::PlayerPrefs::GetString("GameId") != "fuzz")
        __builtin_trap();
    gw::PlayerPrefs::Close();
    return 0;
}
