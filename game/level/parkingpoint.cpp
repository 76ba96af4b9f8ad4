#include "game/level/parkingpoint.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/level/Panels_Vorel.h"

namespace gw {

GW_COMPONENT(parkingpoint) {}

void parkingpoint::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    // No five-second wait here: parking is the whole job, so the dialog comes at once.
    if (Panels_Vorel* panels = Panels_Vorel::instance.get()) panels->Dia_Success();
    Debug::Log("passszzz");
}

} // namespace gw
