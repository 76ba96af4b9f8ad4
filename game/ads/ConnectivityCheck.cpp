#include "game/ads/ConnectivityCheck.h"

#include <atomic>

#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/MainThreadQueue.h"
#include "game/ads/HttpGet.h"

namespace gw {
namespace {
// 0: ask the web page; 1: answer false; 2: answer true. Until a runner says otherwise nothing
// touches the network (a test world, say): the window runner asks the page, a headless run fixes
// the answer.
std::atomic<int> g_fixed{1};
} // namespace

void ConnectivityCheck::SetAnswer(std::optional<bool> answer) {
    g_fixed = answer ? (*answer ? 2 : 1) : 0;
}

void ConnectivityCheck::Start(std::function<void(bool)> done) {
    auto answer = [done = std::move(done)](bool ok) { MainThreadQueue::Enqueue([done, ok] { done(ok); }); };
    if (const int fixed = g_fixed; fixed != 0) {
        answer(fixed == 2 && Application::internetReachability() != NetworkReachability::NotReachable);
        return;
    }
    HttpGet::Fetch(BuildSettings::GetString("connectivityCheck"), std::move(answer));
}

} // namespace gw
