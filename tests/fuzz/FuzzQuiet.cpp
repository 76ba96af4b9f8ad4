#include "tests/fuzz/FuzzTarget.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"

namespace gw::fuzz {

void Quiet() {
    static const bool done = [] {
        Debug::SetSink([](std::string_view) {});
        std::freopen("/dev/null", "w", stdout); // script answers; reports and libFuzzer use stderr
        PlayerPrefs::SetMessageSink([](std::string_view) {});
        return true;
    }();
    (void)done;
}

} // namespace gw::fuzz
