#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gw {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// The process around the game: quitting, web pages, the network, the device's memory and where
// files live. The runner configures it before the first frame.
class Application {
  public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void OpenURL(std::string_view url);
    static NetworkReachability internetReachability() { return reachability_; }
    static int systemMemorySize();
    static const std::filesystem::path& persistentDataPath() { return dataPath_; }
    static const std::filesystem::path& streamingAssetsPath() { return streamingPath_; }
    static bool isHeadless() { return headless_; }

    static void Configure(bool headless, std::filesystem::path dataPath, std::filesystem::path streamingPath);
    static void SetReachability(NetworkReachability r) { reachability_ = r; }
    static void SetMemoryOverride(int megabytes) { memoryOverride_ = megabytes; }
    // How a window build opens pages; unset, the address is written to the log.
    static inline std::function<void(std::string_view)> urlOpener;
    static void ResetQuit() { quitRequested_ = false; }
    // Frames per second a window run holds itself to; -1 runs as fast as the display allows.
    // Headless runs keep their own simulated clock whatever it says.
    static inline int targetFrameRate = -1;

  private:
    static inline bool quitRequested_ = false;
    static inline bool headless_ = true;
    static inline NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline int memoryOverride_ = -1;
    static inline std::filesystem::path dataPath_;
    static inline std::filesystem::path streamingPath_;
};

} // namespace gw
