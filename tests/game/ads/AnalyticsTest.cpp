#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"
#include "game/ads/AnalyticsHandler.h"
#include "game/ads/GAnalytics.h"
#include "game/ads/HttpGet.h"
#include "kits/analytics/AnalyticsService.h"
#include "tests/engine/WorldFixture.h"
#include "tests/support/TempDir.h"

namespace gw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A one-page web server on the loopback address that answers every request with `status`.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::string status) : status_(std::move(status)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stopping_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }
    int requests() const { return requests_; }

  private:
    void Serve() {
        while (!stopping_) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[2048];
            (void)!read(client, buffer, sizeof buffer);
            ++requests_;
            const std::string reply =
                "HTTP/1.1 " + status_ + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)!write(client, reply.data(), reply.size());
            close(client);
        }
    }
    std::string status_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

struct GetCase {
    const char* name;
    const char* status;
    bool succeeded;
};

class HttpGetAnswers : public ::testing::TestWithParam<GetCase> {};

TEST_P(HttpGetAnswers, SucceedOnlyWith200) {
    LoopbackServer server(GetParam().status);
    auto request = HttpGet::Send(server.url());
    request->Wait();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->succeeded(), GetParam().succeeded);
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpGetAnswers,
                         ::testing::Values(GetCase{"Ok", "200 OK", true},
                                           GetCase{"NotFound", "404 Not Found", false},
                                           GetCase{"ServerError", "500 Internal Server Error", false},
                                           GetCase{"NoContent", "204 No Content", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpGet, FailsWithoutTouchingTheNetworkWhenOfflineOrNotAWebAddress) {
    LoopbackServer server("200 OK");
    Application::SetReachability(NetworkReachability::NotReachable);
    auto offline = HttpGet::Send(server.url());
    Application::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    offline->Wait();
    EXPECT_FALSE(offline->succeeded());

    auto file = HttpGet::Send("file:///etc/hostname");
    file->Wait();
    EXPECT_FALSE(file->succeeded());
    EXPECT_EQ(server.requests(), 0);
}

std::vector<std::string> EventNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        names.push_back(j["name"].get<std::string>());
    }
    return names;
}

class AnalyticsTest : public test::WorldFixture {
  protected:
    AnalyticsTest() {
        AnalyticsService::SetEventsFile(dir.path() / "analytics.jsonl");
        previousSink = Debug::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~AnalyticsTest() override {
        Debug::SetSink(std::move(previousSink));
        AnalyticsService::SetEventsFile({});
        BuildSettings::Set(nlohmann::json::object());
    }
    std::vector<std::string> Events() const { return EventNames(dir.path() / "analytics.jsonl"); }

    test::TempDir dir;
    std::vector<std::string> lines;
    Debug::Sink previousSink;
};

// An event sees the previous check's answer: nothing is sent before the first check has
// finished, and a check that answered 200 lets the next events through.
TEST_F(AnalyticsTest, MissionEventsWaitForTheConnectivityCheck) {
    LoopbackServer server("200 OK");
    BuildSettings::Set({{"connectivityCheck", server.url()}});
    auto* handler = world.CreateGameObject("Analytics")->AddComponent<AnalyticsHandler>();
    world.ActivatePending();
    handler->logLevelFailed(3);
    EXPECT_THAT(Events(), IsEmpty());
    StepFrames(2);
    EXPECT_TRUE(handler->NetworkService);
    handler->logLevelFailed(3);
    handler->logLevelStarted("Career", "7");
    handler->logLevelCompleted("Career", "7");
    EXPECT_THAT(Events(), ElementsAre("level_failed_3", "Mode_started_Careerlevel_started_7",
                                      "Mode_completed_CareerLevel_completed_7"));
    EXPECT_THAT(lines, ElementsAre("Analytics: level_failed_3", "Analytics: level_startedCareer_7",
                                   "Analytics: level_completed_Career_7"));
    EXPECT_EQ(AnalyticsHandler::instance.get(), handler);
}

TEST_F(AnalyticsTest, AFailedCheckKeepsTheEventsBack) {
    LoopbackServer server("503 Service Unavailable");
    BuildSettings::Set({{"connectivityCheck", server.url()}});
    auto* handler = world.CreateGameObject("Analytics")->AddComponent<AnalyticsHandler>();
    StepFrames(2);
    handler->logLevelCompleted("4");
    StepFrames(1);
    handler->logLevelFailed("Career", "4");
    EXPECT_FALSE(handler->NetworkService);
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_GE(server.requests(), 3) << "every event starts a new check";
}

TEST_F(AnalyticsTest, GAnalyticsSendsOneNamedEventEach) {
    auto* ga = world.CreateGameObject("GA")->AddComponent<GAnalytics>();
    StepFrames(1);
    ga->LogEvent("Custom");
    ga->OpenGarageEventLog();
    ga->OpenShopEventLog();
    ga->MissionOrLevelStartedEventLog(12, "Career");
    ga->MissionOrLevelCompletedEventLog("Career", 5, 999, true);
    ga->MissionOrLevelCompletedEventLog("Free", 6, 0, false);
    ga->PauseEventLog();
    ga->BackToMenuFromPauseEventLog();
    ga->BackToMenuFromMissionResultEventLog();
    ga->NextFromMissionResultEventLog();
    EXPECT_THAT(Events(), ElementsAre("Custom", "OpenGarage", "OpenShop", "LevelStarted_GameMode_Career12",
                                      "LC_Career5_MS__Successfull", "LC_Free6_MS__Failed", "GamePaused",
                                      "BackToMenuFromMission", "NextMissionFromGameOver"));
    EXPECT_TRUE(world.Find("GA")->dontDestroyOnLoad());
    EXPECT_EQ(GAnalytics::Instance.get(), ga);
    EXPECT_THAT(lines, IsEmpty());
}

} // namespace
} // namespace gw
