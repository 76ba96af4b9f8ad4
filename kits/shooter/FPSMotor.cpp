/*
 * Remembers the last look, move and jump input and copies each at once into the FPSPlayer, which
 * acts on them in its Update. Values stay until replaced, so a released control has to send zero
 * or false.
 */
#include "kits/shooter/FPSMotor.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "kits/shooter/FPSPlayer.h"

namespace gw {

GW_COMPONENT(FPSMotor) {
    t.field("player", &FPSMotor::player)
        .op("SetLookDirection", &FPSMotor::SetLookDirection)
        .op("Move", &FPSMotor::Move)
        .op("SetJumpInput", &FPSMotor::SetJumpInput);
}

void FPSMotor::Awake() {
    // A player assigned beforehand is kept. With none found, the setters only store their values.
    if (!player) player = gameObject()->GetComponentInParent<FPSPlayer>();
}

void FPSMotor::SetLookDirection(Vector2 look) {
    look_ = look;
    if (FPSPlayer* p = player.get()) p->lookInput = look;
}

void FPSMotor::Move(Vector3 direction) {
    move_ = direction;
    if (FPSPlayer* p = player.get()) p->moveInput = direction;
}

void FPSMotor::SetJumpInput(bool jump) {
    jump_ = jump;
    if (FPSPlayer* p = player.get()) p->jumpInput = jump;
}

} // namespace gw
