/*
 * Removes a creature that has fallen too far from the player. `Update` keeps `Distance` current
 * and a repeating check compares it with `Range`, then destroys or merely deactivates the creature
 * depending on `Instantiated`. A second check, against `Range1`, is run through the spawner's hook
 * and only reports.
 */
#include "game/sidemodes/dinodestroy.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/sidemodes/CharacterDamage.h"
#include "kits/shooter/CharacterAI.h"
#include "kits/shooter/CharacterSpawner.h"

namespace gw {

GW_COMPONENT(dinodestroy) {
    t.field("check", &dinodestroy::check)
        .field("Player", &dinodestroy::Player)
        .field("Range", &dinodestroy::Range)
        .field("Range1", &dinodestroy::Range1)
        .field("Distance", &dinodestroy::Distance)
        .field("Instantiated", &dinodestroy::Instantiated)
        .op("repeatfunction", &dinodestroy::repeatfunction)
        .op("repeatfunctionnew", &dinodestroy::repeatfunctionnew)
        .op("checkDistance", &dinodestroy::checkDistance);
}

namespace {
// The game's one addition to the kit's spawner: on each look over its creatures it asks every one
// whether it has strayed, and only writes the answer down.
void ReportStray(CharacterAI& character) {
    if (auto* creature = character.GetComponent<dinodestroy>())
        Debug::Log(creature->repeatfunctionnew() ? "True" : "False");
}
// The assignment runs during static initialisation, which installs the hook without any explicit
// call; the constant exists only to carry it.
[[maybe_unused]] const bool kSpawnerExtended = (CharacterSpawner::reviewSpawned = &ReportStray, true);
} // namespace

void dinodestroy::Start() {
    if (!Player) Player = World::Current().FindWithTag("Player");
    // Copied once, so the damage component's flag must be set before this start for the creature
    // to be destroyed rather than kept.
    if (auto* damage = GetComponent<CharacterDamage>()) Instantiated = damage->Instantiated;
    InvokeRepeating("repeatfunction", kFirstCheck, kCheckEvery);
}

void dinodestroy::Update() {
    if (GameObject* player = Player.get())
        Distance = Vector3::Distance(player->transform()->position(), transform()->position());
}

void dinodestroy::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    check = false;
    Debug::Log("dino off");
}

void dinodestroy::repeatfunction() {
    // The activity test also keeps a creature already switched off, and waiting out its removal
    // delay, from being handled twice.
    if (Distance <= Range || !gameObject()->activeInHierarchy()) return;
    if (Instantiated) {
        Debug::Log("dino Destroy Forcefully");
        gameObject()->SetActive(false);
        World::Current().Destroy(gameObject(), kRemoveDelay);
        return;
    }
    // A creature not marked as instantiated is kept for reuse: its damage component is told first,
    // while the object is still active, and nothing is destroyed.
    if (auto* damage = GetComponent<CharacterDamage>()) damage->removeoffobj();
    Debug::Log("dino off Forcefully");
    gameObject()->SetActive(false);
}

// Changes nothing on the creature; a distance exactly equal to `Range1` does not yet count as
// strayed.
bool dinodestroy::repeatfunctionnew() {
    if (Distance <= Range1 || !gameObject()->activeInHierarchy()) return false;
    Debug::Log("dino" + FormatFloat(Distance));
    return true;
}

} // namespace gw
