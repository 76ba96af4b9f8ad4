#include "kits/analytics/AnalyticsService.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace gw {
namespace {
std::mutex g_fileMutex;
std::filesystem::path g_eventsFile;
std::atomic<bool> g_collection{true};

bool CanAppend(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    return static_cast<bool>(out);
}
// The name as a JSON string. A name that is not valid UTF-8 (it may come from scene data or a
// script) keeps its event, with each bad byte replaced, and is reported once.
std::string QuotedName(std::string_view name) {
    const nlohmann::json text = std::string(name);
    try {
        return text.dump();
    } catch (const nlohmann::json::type_error&) {
        Debug::LogError("Analytics: event name is not valid UTF-8; its bad bytes are sent as U+FFFD");
        return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}
} // namespace

std::filesystem::path AnalyticsService::EventsFile() {
    std::lock_guard lock(g_fileMutex);
    if (!g_eventsFile.empty()) return g_eventsFile;
    // With no data directory there is nowhere to keep events (a test world, say).
    const std::filesystem::path& dir = Application::persistentDataPath();
    return dir.empty() ? std::filesystem::path{} : dir / "analytics.jsonl";
}

void AnalyticsService::SetEventsFile(std::filesystem::path file) {
    std::lock_guard lock(g_fileMutex);
    g_eventsFile = std::move(file);
}

DependencyCheck AnalyticsService::CheckAndFixDependenciesAsync() {
    std::packaged_task<DependencyStatus()> check([file = EventsFile()] {
        return file.empty() || CanAppend(file) ? DependencyStatus::Available
                                               : DependencyStatus::UnavailableOther;
    });
    DependencyCheck pending(check.get_future());
    std::thread(std::move(check)).detach();
    return pending;
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
    g_collection = enabled;
}

void AnalyticsService::LogEvent(std::string_view name) {
    if (!g_collection) return;
    const std::filesystem::path file = EventsFile();
    if (file.empty()) return;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", Time::unscaledTimeAsDouble);
    const std::string line = std::string("{\"name\":") + QuotedName(name) + ",\"time\":" + time + "}\n";
    std::lock_guard lock(g_fileMutex);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line;
}

} // namespace gw
