#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace gw {

// Prints `text` into `target` the way the mission texts appear: the target is cleared, half a second
// passes, then one character every 0.08 seconds of game time, each with a tick of `clip` played on the
// audio source of `soundSource`. A multi-byte UTF-8 character counts as one.
Coroutine TypeOut(Ref<Text> target, std::string text, Ref<GameObject> soundSource, AudioClip clip);

} // namespace gw
