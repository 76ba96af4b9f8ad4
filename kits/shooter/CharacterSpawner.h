#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace gw {

class CharacterAI;
class ObjectPool;

// Keeps up to `maxSpawned` characters of one pool index in play: every `interval` seconds it
// looks over the characters it has out and, when there are too few, takes another from the pool
// at its next spawn point. A character that dies or leaves play unregisters itself.
class CharacterSpawner : public Component {
  public:
    Ref<ObjectPool> pool;
    int poolIndex = 1;
    std::vector<Ref<Transform>> spawnPoints;
    int maxSpawned = 2;
    float interval = 20.0f;
    float firstSpawn = 1.0f;

    // What a game adds to the look over each character still out (nothing when unset).
    static inline void (*reviewSpawned)(CharacterAI& character) = nullptr;

    void Start() override;

    void SpawnCheck();
    void Unregister(CharacterAI& character);
    std::vector<CharacterAI*> Spawned() const;

  private:
    void SpawnOne();

    std::vector<Ref<CharacterAI>> out_;
    int nextPoint_ = 0;
};

} // namespace gw
