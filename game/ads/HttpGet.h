#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace gw {

// One web GET (libcurl) on its own thread. While the device is offline it fails at once without
// touching the network. Only http and https addresses are fetched.
class HttpGet {
  public:
    static std::shared_ptr<HttpGet> Send(std::string url);
    // Fire and forget: the request runs on a thread of its own, which calls `done` with whether
    // it succeeded and then ends. Nothing waits for it.
    static void Fetch(std::string url, std::function<void(bool)> done);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    bool isDone() const { return done_; }
    // Blocks until the request has finished.
    void Wait();
    // The request had no network error, no error status, and the answer was 200.
    bool succeeded() const { return done_ && curlOk_ && responseCode_ == 200; }

    explicit HttpGet(std::string url) : url_(std::move(url)) {}

  private:
    void Run();

    std::string url_;
    std::thread worker_;
    std::atomic<bool> done_{false};
    bool curlOk_ = false;
    long responseCode_ = 0;
};

} // namespace gw
