/*
 * Sends log text to one replaceable sink kept in a function-local static, so it is ready even when
 * another static initialiser logs.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace gw {
namespace {
Debug::Sink& sink() {
    static Debug::Sink s = [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    };
    return s;
}
} // namespace

void Debug::Log(std::string_view text) {
    // An empty sink drops the text.
    if (sink()) sink()(text);
}

Debug::Sink Debug::SetSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

} // namespace gw
