#include "game/ads/HttpGet.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/core/Application.h"
#include "engine/core/SharedLibrary.h"

namespace gw {
namespace {
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// libcurl is opened on the first request, so a run that never fetches never loads the network
// stack. Without it every request fails, as one without a network does.
struct Curl {
    SharedLibrary library{"libcurl.so.4"};
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;

    bool ready() const { return easy_init && easy_setopt && easy_perform && easy_getinfo && easy_cleanup; }
};

// Never destroyed: a request thread may still be using it while the program exits.
Curl& TheCurl() {
    static Curl* curl = new Curl;
    return *curl;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Curl& c = TheCurl();
        c.library.Bind(c.global_init, "curl_global_init");
        c.library.Bind(c.easy_init, "curl_easy_init");
        c.library.Bind(c.easy_setopt, "curl_easy_setopt");
        c.library.Bind(c.easy_perform, "curl_easy_perform");
        c.library.Bind(c.easy_getinfo, "curl_easy_getinfo");
        c.library.Bind(c.easy_cleanup, "curl_easy_cleanup");
        if (c.global_init && c.ready()) c.global_init(CURL_GLOBAL_DEFAULT);
    });
}
} // namespace

std::shared_ptr<HttpGet> HttpGet::Send(std::string url) {
    auto request = std::make_shared<HttpGet>(std::move(url));
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        request->done_ = true;
        return request;
    }
    InitCurlOnce();
    request->worker_ = std::thread([raw = request.get()] { raw->Run(); });
    return request;
}

void HttpGet::Fetch(std::string url, std::function<void(bool)> done) {
    auto request = std::make_shared<HttpGet>(std::move(url));
    if (Application::internetReachability() == NetworkReachability::NotReachable) {
        done(false);
        return;
    }
    InitCurlOnce();
    // The thread owns the request; no one joins it, so the request never has a worker to wait for.
    std::thread([request, done = std::move(done)] {
        request->Run();
        done(request->succeeded());
    }).detach();
}

HttpGet::~HttpGet() {
    Wait();
}

void HttpGet::Wait() {
    if (worker_.joinable()) worker_.join();
}

void HttpGet::Run() {
    const Curl& c = TheCurl();
    if (!c.ready()) {
        done_ = true;
        return;
    }
    if (CURL* curl = c.easy_init()) {
        c.easy_setopt(curl, CURLOPT_URL, url_.c_str());
        c.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        c.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        c.easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
        c.easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        curlOk_ = c.easy_perform(curl) == CURLE_OK;
        c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode_);
        c.easy_cleanup(curl);
    }
    done_ = true;
}

} // namespace gw
