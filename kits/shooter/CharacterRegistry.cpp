/*
 * Keeps one list for the whole program, holding each character at most once. Joining and leaving
 * both match characters by address.
 */
#include "kits/shooter/CharacterRegistry.h"

#include <algorithm>

#include "kits/shooter/CharacterAI.h"

namespace gw {

std::vector<Ref<CharacterAI>>& CharacterRegistry::list() {
    // Built on first use, so it is ready however early the first character registers.
    static std::vector<Ref<CharacterAI>> characters;
    return characters;
}

void CharacterRegistry::Register(CharacterAI& character) {
    if (!Contains(character)) list().push_back(&character);
}

void CharacterRegistry::Unregister(CharacterAI& character) {
    // Entries whose character is already gone are swept out in the same pass.
    std::erase_if(list(), [&](const Ref<CharacterAI>& c) { return !c || c.get() == &character; });
}

bool CharacterRegistry::Contains(const CharacterAI& character) {
    return std::any_of(list().begin(), list().end(),
                       [&](const Ref<CharacterAI>& c) { return c.get() == &character; });
}

void CharacterRegistry::Clear() {
    list().clear();
}

} // namespace gw
