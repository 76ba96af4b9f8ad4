#include "game/ads/HttpGet.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/core/Application.h"

namespace gw {
namespace {
size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    if (CURL* curl = curl_easy_init()) {
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        curlOk_ = curl_easy_perform(curl) == CURLE_OK;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode_);
        curl_easy_cleanup(curl);
    }
    done_ = true;
}

} // namespace gw
