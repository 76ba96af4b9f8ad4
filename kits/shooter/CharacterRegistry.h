#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace gw {

class CharacterAI;

// Every character taking part in the fight. Characters join when their AI is enabled; a dying or
// retired character leaves at once, before its object goes.
class CharacterRegistry {
  public:
    CharacterRegistry() = delete;

    static void Register(CharacterAI& character);
    static void Unregister(CharacterAI& character);
    static bool Contains(const CharacterAI& character);
    static void Clear();

  private:
    static std::vector<Ref<CharacterAI>>& list();
};

} // namespace gw
