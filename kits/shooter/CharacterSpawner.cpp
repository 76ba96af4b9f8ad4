/*
 * A repeating check drops characters that are gone, passes the rest to the game's hook and then
 * adds at most one from the pool. The list of characters out decides whether there is room, so
 * Unregister is what frees a place early.
 */
#include "kits/shooter/CharacterSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "kits/shooter/CharacterAI.h"
#include "kits/shooter/ObjectPool.h"

namespace gw {

GW_COMPONENT(CharacterSpawner) {
    t.field("pool", &CharacterSpawner::pool)
        .field("poolIndex", &CharacterSpawner::poolIndex)
        .field("spawnPoints", &CharacterSpawner::spawnPoints)
        .field("maxSpawned", &CharacterSpawner::maxSpawned)
        .field("interval", &CharacterSpawner::interval)
        .field("firstSpawn", &CharacterSpawner::firstSpawn)
        .op("SpawnCheck", &CharacterSpawner::SpawnCheck);
}

void CharacterSpawner::Start() {
    if (!pool) pool = ObjectPool::Current();
    // The string is the op name registered above. With the defaults, checks come at about 1, 21
    // and 41 seconds, so two places take two checks to fill.
    InvokeRepeating("SpawnCheck", firstSpawn, interval);
}

std::vector<CharacterAI*> CharacterSpawner::Spawned() const {
    std::vector<CharacterAI*> live;
    for (const Ref<CharacterAI>& c : out_)
        if (c) live.push_back(c.get());
    return live;
}

void CharacterSpawner::SpawnCheck() {
    std::erase_if(out_, [](const Ref<CharacterAI>& c) { return !c; });
    if (reviewSpawned)
        for (CharacterAI* c : Spawned())
            reviewSpawned(*c);
    // Counted after the hook, so a place it frees can be filled in the same check.
    if (static_cast<int>(out_.size()) < maxSpawned) SpawnOne();
}

void CharacterSpawner::SpawnOne() {
    ObjectPool* source = pool.get();
    if (!source || spawnPoints.empty()) return;
    // Points are used in turn: three of them give 0, 1, 2, 0. The modulo also keeps the index
    // valid if the list has become shorter.
    Transform* point = spawnPoints[static_cast<size_t>(nextPoint_) % spawnPoints.size()].get();
    // Advanced before the null check, so an empty point costs one check and does not block the
    // ones after it.
    nextPoint_ = (nextPoint_ + 1) % static_cast<int>(spawnPoints.size());
    if (!point) return;
    GameObject* made = source->Spawn(poolIndex, point->position(), point->rotation());
    CharacterAI* ai = made ? made->GetComponent<CharacterAI>() : nullptr;
    if (!ai) return;
    ai->spawned = true;
    ai->spawner = this;
    out_.push_back(ai);
}

void CharacterSpawner::Unregister(CharacterAI& character) {
    std::erase_if(out_, [&](const Ref<CharacterAI>& c) { return !c || c.get() == &character; });
}

} // namespace gw
