#pragma once
#include <filesystem>
#include <string_view>

#include "kits/analytics/DependencyCheck.h"

namespace gw {

// Stand-in for the analytics service: every event sent is appended, as one JSON line
// {"name": ..., "time": unscaled seconds}, to <data dir>/analytics.jsonl. Callable from any thread.
class AnalyticsService {
  public:
    static DependencyCheck CheckAndFixDependenciesAsync();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void LogEvent(std::string_view name);

    // Where the events go; by default <data dir>/analytics.jsonl, nowhere (empty) without a data dir.
    static std::filesystem::path EventsFile();
    static void SetEventsFile(std::filesystem::path file);
};

} // namespace gw
