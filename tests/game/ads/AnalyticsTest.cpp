/*
 * Follows analytics events from the game's calls to the local events file and the debug log,
 * together with the connectivity check that decides about the log. A small web server on the
 * loopback address gives the check and the HTTP request class a real page to ask. An event is
 * written to the file at once and starts a new check, whose answer reaches NetworkService through
 * the main-thread queue in a later frame. Tests therefore step frames and give other threads real
 * time before looking. The events file, fixed answer, settings and debug sink are process-wide,
 * and the fixture sets and resets them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Debug.h"
#include "game/ads/AnalyticsHandler.h"
#include "game/ads/ConnectivityCheck.h"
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
    // With `hold`, each answer waits until Release().
    explicit LoopbackServer(std::string status, bool hold = false) : status_(std::move(status)), held_(hold) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port stays 0, which lets the system choose a free one; getsockname then reads back
        // which it was, so servers never compete for a fixed port.
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Listening begins before the constructor returns, so a client that connects at once is
        // queued even if the thread has not reached accept yet.
        listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    // The order matters. Release and stopping_ get the thread out of its waiting loop, and
    // shutdown makes an accept that is blocking on Linux return with an error, which ends Serve.
    // Only then can join finish, and a thread left unjoined would terminate the process.
    ~LoopbackServer() {
        Release();
        stopping_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping"; }
    // Goes up when a request has been read, before its answer is sent, so a test can tell that a
    // request has arrived while the answer is still held back.
    int requests() const { return requests_; }
    // Works one way: once released, later requests are answered without waiting too.
    void Release() { held_ = false; }

  private:
    // Serves one client after another on the server's own thread, so a held answer also holds up
    // the clients behind it. A failing accept is the normal way out.
    void Serve() {
        while (!stopping_) {
            const int client = accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            // What the client asks for is read and ignored; each path gets the same answer.
            char buffer[2048];
            (void)!read(client, buffer, sizeof buffer);
            ++requests_;
            // Also watches stopping_, so that destroying the server ends the wait.
            while (held_ && !stopping_)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The length of 2 matches the body "ok", so the client knows where the answer ends.
            const std::string reply =
                "HTTP/1.1 " + status_ + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)!write(client, reply.data(), reply.size());
            close(client);
        }
    }
    std::string status_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic, like the two below, because the test's thread and the server's thread both use them.
    std::atomic<bool> held_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// The status is the code and reason as they stand in the reply's first line. The name becomes part
// of the test's name, so it must be unique and free of spaces.
struct GetCase {
    const char* name;
    const char* status;
    bool succeeded;
};

class HttpGetAnswers : public ::testing::TestWithParam<GetCase> {};

// Being done and having succeeded are separate: a 404 finishes the request without success. So
// does a 204, although it lies in the 2xx range.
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
    // Back online before the wait, so the failure has to come from the state at the moment of
    // sending.
    Application::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    offline->Wait();
    EXPECT_FALSE(offline->succeeded());

    auto file = HttpGet::Send("file:///etc/hostname");
    file->Wait();
    EXPECT_FALSE(file->succeeded());
    EXPECT_EQ(server.requests(), 0);
}

// Reads the events file as one JSON object per line and returns the names in the order written. A
// file that does not exist gives an empty list, while a line that is not JSON throws.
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
        ConnectivityCheck::SetAnswer(std::nullopt); // these ask a real (loopback) page
        AnalyticsService::SetEventsFile(dir.path() / "analytics.jsonl");
        previousSink = Debug::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~AnalyticsTest() override {
        Debug::SetSink(std::move(previousSink));
        AnalyticsService::SetEventsFile({});
        BuildSettings::Set(nlohmann::json::object());
        // Leaves a fixed "no" behind, so that tests after this one ask no web page.
        ConnectivityCheck::SetAnswer(false);
    }
    std::vector<std::string> Events() const { return EventNames(dir.path() / "analytics.jsonl"); }
    // Steps frames until `done` holds, giving the check's own thread real time to answer.
    template <class Done> bool StepUntil(Done done) {
        // Gives up after 2000 rounds, at least four seconds of sleeping, so a missing answer fails
        // the test and does not hang it. The condition is evaluated once more for the result, so
        // it should have no side effects.
        for (int i = 0; i < 2000 && !done(); ++i) {
            StepFrames(1);
            // Frames alone pass too quickly in real time for the other threads to get their
            // answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    test::TempDir dir;
    std::vector<std::string> lines;
    Debug::Sink previousSink;
};

// Every event is kept in the local file, network or not. An event sees the previous check's
// answer: before the first check has answered its log line stays out, and once a check answered
// 200 the next events are logged as well.
TEST_F(AnalyticsTest, MissionEventsAreKeptAndLoggedOnceTheCheckSaysOnline) {
    LoopbackServer server("200 OK");
    BuildSettings::Set({{"connectivityCheck", server.url()}});
    auto* handler = world.CreateGameObject("Analytics")->AddComponent<AnalyticsHandler>();
    // Runs the creation steps without a full frame, so that no answer has been delivered when the
    // first event is sent.
    world.ActivatePending();
    handler->logLevelFailed(3);
    EXPECT_THAT(Events(), ElementsAre("level_failed_3"));
    EXPECT_THAT(lines, IsEmpty());
    ASSERT_TRUE(StepUntil([&] { return handler->NetworkService; }));
    handler->logLevelFailed(3);
    handler->logLevelStarted("Career", "7");
    handler->logLevelCompleted("Career", "7");
    // The file has all four events but the log only the last three, since the first came before an
    // answer. File and log also word the same event differently:
    // "Mode_started_Careerlevel_started_7" against "level_startedCareer_7".
    EXPECT_THAT(Events(),
                ElementsAre("level_failed_3", "level_failed_3", "Mode_started_Careerlevel_started_7",
                            "Mode_completed_CareerLevel_completed_7"));
    EXPECT_THAT(lines, ElementsAre("Analytics: level_failed_3", "Analytics: level_startedCareer_7",
                                   "Analytics: level_completed_Career_7"));
    EXPECT_EQ(AnalyticsHandler::instance.get(), handler);
}

TEST_F(AnalyticsTest, AFailedCheckKeepsTheEventsWithoutTheirLines) {
    LoopbackServer server("503 Service Unavailable");
    BuildSettings::Set({{"connectivityCheck", server.url()}});
    auto* handler = world.CreateGameObject("Analytics")->AddComponent<AnalyticsHandler>();
    StepFrames(2);
    handler->logLevelCompleted("4");
    StepFrames(1);
    handler->logLevelFailed("Career", "4");
    // Three requests: one from the handler's creation and one for each of the two events.
    ASSERT_TRUE(StepUntil([&] { return server.requests() >= 3; })) << "every event starts a new check";
    StepFrames(2);
    EXPECT_FALSE(handler->NetworkService);
    EXPECT_THAT(Events(), ElementsAre("Level_completed_4", "Mode_Failed_CareerLevel_Failed_4"));
    EXPECT_THAT(lines, IsEmpty());
}

// The check runs on its own thread: frames go on while the web page keeps its answer, and the
// answer arrives through the main-thread queue once it comes.
TEST_F(AnalyticsTest, TheCheckNeverHoldsUpAFrame) {
    LoopbackServer server("200 OK", /*hold=*/true);
    BuildSettings::Set({{"connectivityCheck", server.url()}});
    auto* handler = world.CreateGameObject("Analytics")->AddComponent<AnalyticsHandler>();
    // The request is counted before the server starts holding its answer, so from here on the
    // check is known to be waiting.
    ASSERT_TRUE(StepUntil([&] { return server.requests() >= 1; }));
    // A check that blocked the frame would get stuck here, because the answer is released only
    // further down.
    StepFrames(5);
    EXPECT_FALSE(handler->NetworkService) << "the page has not answered yet";
    server.Release();
    EXPECT_TRUE(StepUntil([&] { return handler->NetworkService; }));
}

// A fixed answer (what a headless run takes from its ad network profile) asks no web page and
// still arrives through the queue, in a later frame; offline it is always no.
TEST_F(AnalyticsTest, AFixedAnswerAsksNoPageAndComesThroughTheQueue) {
    // Here only to count requests; the settings name it, yet the fixed answer must keep it from
    // being asked.
    LoopbackServer server("200 OK");
    BuildSettings::Set({{"connectivityCheck", server.url()}});
    ConnectivityCheck::SetAnswer(true);
    auto* handler = world.CreateGameObject("Analytics")->AddComponent<AnalyticsHandler>();
    world.ActivatePending();
    // The call returns the previous answer and starts a new check. So it says no here, and yes
    // only after a frame has emptied the queue.
    EXPECT_FALSE(handler->CheckInternet());
    StepFrames(1);
    EXPECT_TRUE(handler->CheckInternet());
    Application::SetReachability(NetworkReachability::NotReachable);
    // The return value is still the earlier yes and is ignored; the new answer shows in
    // NetworkService after the next frame.
    handler->CheckInternet();
    StepFrames(1);
    EXPECT_FALSE(handler->NetworkService);
    // The fixture's destructor does not restore the reachability, so the test does.
    Application::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(AnalyticsTest, GAnalyticsSendsOneNamedEventEach) {
    auto* ga = world.CreateGameObject("GA")->AddComponent<GAnalytics>();
    StepFrames(1);
    ga->LogEvent("Custom");
    ga->OpenGarageEventLog();
    ga->OpenShopEventLog();
    ga->MissionOrLevelStartedEventLog(12, "Career");
    // Mode and level go into the name, with the outcome at the end: "Career", 5 and true give
    // "LC_Career5_MS__Successfull". The 999 does not appear in it.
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
    // Unlike the handler above, this component writes no debug line for its events.
    EXPECT_THAT(lines, IsEmpty());

    // The copy a later visit to the menu brings removes itself instead of piling up.
    world.CreateGameObject("GA again")->AddComponent<GAnalytics>();
    // The frame lets the copy's removal take effect before it is looked for.
    StepFrames(1);
    EXPECT_EQ(world.Find("GA again"), nullptr);
    EXPECT_EQ(GAnalytics::Instance.get(), ga);
}

} // namespace
} // namespace gw
