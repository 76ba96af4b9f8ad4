/*
 * Copies the player's position and rotation onto the spawner, at the start and on each exit of a
 * "Player" collider from this trigger. In between, this class leaves the spawner where it is;
 * entering is only logged.
 */
#include "game/sidemodes/Spawncontrol.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace gw {

GW_COMPONENT(Spawncontrol) {
    t.field("SpawnObj", &Spawncontrol::SpawnObj).field("Player", &Spawncontrol::Player);
}

void Spawncontrol::Start() {
    BringSpawner();
}

void Spawncontrol::BringSpawner() {
    GameObject* spawner = SpawnObj.get();
    GameObject* player = Player.get();
    // Both references are needed; with either one unset the move is skipped.
    if (!spawner || !player) return;
    spawner->transform()->SetPositionAndRotation(player->transform()->position(),
                                                 player->transform()->rotation());
}

void Spawncontrol::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("Player")) Debug::Log("Spawner ON");
}

void Spawncontrol::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    Debug::Log("Spawner off");
    BringSpawner();
}

} // namespace gw
