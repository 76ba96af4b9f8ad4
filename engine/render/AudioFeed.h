#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/AudioMixer.h"

namespace gw {

class GameObject;
class World;

// Plays what the game's audio sources ask for: it reads the audio recorder's new events each
// frame and starts, restarts and stops the mixer's voices to match, one own clip per source and
// any number of one-shots. Spatial sources are heard from where their object is: quieter with
// distance from the listener (full up to `nearDistance`, half at nearDistance + rolloff) and
// panned to its side.
class AudioFeed {
  public:
    struct Listener {
        Vector3 position;
        Vector3 right = Vector3::right();
        bool placed = false; // false: no camera, so everything is heard evenly
    };
    static constexpr float kNearDistance = 6.0f;
    static constexpr float kRolloff = 18.0f;
    // The game's sounds' share of the master volume (the settings' effects volume), for voices
    // started from now on.
    float effectsVolume = 1.0f;

    // The samples of the clip called `name`, generated on first use; null for a name no generator
    // knows (said once in the log).
    AudioMixer::Samples Clip(const std::string& name);
    // Makes the clips the recorder's new events need. Generating a clip takes a moment, so this
    // runs before the mixer is locked for Update.
    void Prepare();
    // Takes the recorder's events since the last call to the mixer and moves the spatial voices.
    void Update(const World& world, const Listener& listener, AudioMixer& mixer);
    // Left and right gains of a source at `position`.
    static void Gains(const Listener& listener, Vector3 position, float& left, float& right);

  private:
    struct Sounding {
        std::uint32_t voice;
        Ref<GameObject> object;
        bool spatial;
    };
    void Place(const Sounding& s, const Listener& listener, AudioMixer& mixer) const;

    size_t next_ = 0;
    std::map<std::string, AudioMixer::Samples> clips_;
    std::set<std::string> unknown_;
    std::map<std::string, Sounding> own_; // by source path
    std::vector<Sounding> oneShots_;
};

} // namespace gw
