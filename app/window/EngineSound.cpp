/*
 * Keeps one looping voice for the active player vehicle: each update first stops a voice that no
 * longer applies, then starts one if needed, then refreshes its pitch, volume and left/right
 * gains.
 */
#include "app/window/EngineSound.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/AudioMixer.h"
#include "kits/vehicle/VehicleController.h"
#include "kits/vehicle/VehicleSceneManager.h"

namespace gw {

void EngineSound::Update(const AudioFeed::Listener& listener, AudioFeed& clips, AudioMixer& mixer) {
    const VehicleSceneManager* vehicles = VehicleSceneManager::Instance();
    const VehicleController* vehicle = vehicles ? vehicles->activePlayerVehicle() : nullptr;
    const bool heard = vehicle && vehicle->isActiveAndEnabled() && vehicle->engineSoundVolume > 0.0f;
    // Testing `heard` first guards the dereference, since `vehicle` may be null; a change of
    // machine also ends the old voice.
    if (!heard || machine_.get() != vehicle->gameObject()) {
        if (voice_) mixer.Stop(voice_);
        voice_ = 0;
        machine_ = nullptr;
    }
    if (!heard) return;
    if (!voice_ || !mixer.Playing(voice_)) {
        // Starts silent; the real volume is set further down in this same call.
        voice_ = mixer.Play(clips.Clip("engine"), 0.0f, true);
        machine_ = vehicle->gameObject();
    }
    // Idle at the clip's own pitch; flat out, an octave and a bit above.
    const float share =
        vehicle->maxspeed > 0.0f ? std::clamp(vehicle->speed / vehicle->maxspeed, 0.0f, 1.0f) : 0.0f;
    // Half of maxspeed gives pitch 1.6, maxspeed or more 2.2.
    mixer.SetPitch(voice_, 1.0f + 1.2f * share);
    mixer.SetVolume(voice_, 0.55f * vehicle->engineSoundVolume);
    float left = 1.0f, right = 1.0f;
    AudioFeed::Gains(listener, vehicle->transform()->position(), left, right);
    mixer.SetGains(voice_, left, right);
}

} // namespace gw
