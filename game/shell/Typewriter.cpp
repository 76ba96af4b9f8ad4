#include "game/shell/Typewriter.h"

#include <algorithm>

#include "game/shell/Sounds.h"

namespace gw {
namespace {
constexpr float kLeadIn = 0.5f;
constexpr float kPerCharacter = 0.08f;

// Bytes of the UTF-8 sequence that starts with `lead`; a stray continuation byte stands alone.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
} // namespace

Coroutine TypeOut(Ref<Text> target, std::string text, Ref<GameObject> soundSource, AudioClip clip) {
    if (target) target->text.clear();
    co_await WaitForSeconds{kLeadIn};
    for (size_t i = 0; i < text.size();) {
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        co_await WaitForSeconds{kPerCharacter};
        PlayOneShotOn(soundSource.get(), clip);
        if (target) target->text.append(text, i, length);
        i += length;
    }
}

} // namespace gw
