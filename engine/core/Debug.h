#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace gw {

// The game's log. Texts are written exactly as given, one line each; several of them are part of
// the game's observable behaviour, so nothing here decorates or reformats them.
class Debug {
  public:
    using Sink = std::function<void(std::string_view)>;

    static void Log(std::string_view text);
    static void LogError(std::string_view text) { Log(text); }

    // Replaces where lines go (standard output by default). Returns the previous sink.
    static Sink SetSink(Sink sink);
};

} // namespace gw
