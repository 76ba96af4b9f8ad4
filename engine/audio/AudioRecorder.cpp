/*
 * Counts matches in the shared event list by a linear scan; kind and full object path must match
 * exactly.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

namespace gw {

long AudioRecorder::Count(AudioEvent::Kind kind, std::string_view objectPath, std::string_view clip) {
    return std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind == kind && e.object == objectPath && (clip.empty() || e.clip == clip);
    });
}

} // namespace gw
