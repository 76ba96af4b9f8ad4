#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace gw {

// Menus and panels play their clicks, jingles and typing ticks on the audio source of their own
// object; an object the scene gave no source stays silent.
inline void PlayOneShotOn(GameObject* object, const AudioClip& clip) {
    if (!object) return;
    if (AudioSource* source = object->GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

} // namespace gw
