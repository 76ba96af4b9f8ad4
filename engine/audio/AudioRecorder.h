#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// What the audio sources asked to hear, in order, for the whole process: a headless run's only
// output for sound, read by tests, and the feed the window build's mixer plays from. Main thread
// only, like the sources.
struct AudioEvent {
    enum class Kind { Play, Stop, OneShot };
    Kind kind;
    std::string object; // path of the source's object from its scene root
    std::string clip;
    float volume;
    bool loop;
    bool spatial;
    double time; // unscaled seconds
};

class AudioRecorder {
  public:
    static void Record(AudioEvent event) { events_.push_back(std::move(event)); }
    static const std::vector<AudioEvent>& events() { return events_; }
    static void Clear() { events_.clear(); }

    // How many events of this kind came from the object at `objectPath` (any clip when empty).
    static long Count(AudioEvent::Kind kind, std::string_view objectPath, std::string_view clip = {});

  private:
    static inline std::vector<AudioEvent> events_;
};

} // namespace gw
