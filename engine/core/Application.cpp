/*
 * Holds process-wide settings as static state, filled in through Configure, and answers questions
 * about the machine. Opening a page goes through a replaceable callback, with the log as fallback.
 */
#include "engine/core/Application.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

namespace gw {

GW_STATIC_HOLDER(Application) {
    h.field("targetFrameRate", &Application::targetFrameRate);
}

void Application::Configure(bool headless, std::filesystem::path dataPath,
                            std::filesystem::path streamingPath) {
    headless_ = headless;
    dataPath_ = std::move(dataPath);
    streamingPath_ = std::move(streamingPath);
}

void Application::OpenURL(std::string_view url) {
    if (urlOpener)
        urlOpener(url);
    else
        Debug::Log("Open URL: " + std::string(url));
}

int Application::systemMemorySize() {
    // An override of 0 counts; only negative values, such as the initial -1, fall through to the
    // system.
    if (memoryOverride_ >= 0) return memoryOverride_;
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kilobytes = 0;
    while (meminfo >> key) {
        if (key == "MemTotal:") {
            meminfo >> kilobytes;
            // The file gives kilobytes and the result is in megabytes: 16384000 becomes 16000.
            return static_cast<int>(kilobytes / 1024);
        }
        // Skips the rest of the line so the next read starts at a key.
        meminfo.ignore(1 << 10, '\n');
    }
    return 0;
}

} // namespace gw
