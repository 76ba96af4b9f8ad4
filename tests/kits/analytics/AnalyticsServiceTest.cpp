#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "kits/analytics/AnalyticsService.h"
#include "tests/support/TempDir.h"

namespace gw {
namespace {

using ::testing::ElementsAre;

// Event names come from scene data and scripts, so a name may be any bytes at all. Each event
// still becomes one line of valid JSON; a name that is not UTF-8 keeps its event with the bad
// bytes replaced and is reported once; nothing throws.
TEST(AnalyticsService, NamesThatAreNotUtf8AreReplacedAndReportedOnce) {
    test::TempDir dir;
    const auto file = dir.path() / "analytics.jsonl";
    AnalyticsService::SetEventsFile(file);
    std::vector<std::string> lines;
    auto previous = Debug::SetSink([&](std::string_view line) { lines.emplace_back(line); });

    AnalyticsService::LogEvent("Level_\xff\xfe_done");
    AnalyticsService::LogEvent("Caf\xc3\xa9 \"quoted\"\n");
    AnalyticsService::LogEvent(std::string_view("cut\xe2\x82", 5));

    Debug::SetSink(std::move(previous));
    AnalyticsService::SetEventsFile({});
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        names.push_back(nlohmann::json::parse(line)["name"].get<std::string>());
    EXPECT_THAT(names, ElementsAre("Level_\xef\xbf\xbd\xef\xbf\xbd_done", "Caf\xc3\xa9 \"quoted\"\n",
                                   "cut\xef\xbf\xbd"));
    EXPECT_THAT(lines,
                ElementsAre("Analytics: event name is not valid UTF-8; its bad bytes are sent as U+FFFD",
                            "Analytics: event name is not valid UTF-8; its bad bytes are sent as U+FFFD"));
}

} // namespace
} // namespace gw
