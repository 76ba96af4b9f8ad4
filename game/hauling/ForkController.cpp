/*
 * Drives the forks and the mast from the held lift keys and returns the player to driving once a
 * pending load is raised clear. Each key moves the forks first and then the mast, which stays put
 * until the forks' height matches the end they are driven to. The pick-up zone's liftPending flag
 * gates EndPickup; endedThisHold_ remembers that it ran until PageUp is released, and only then is
 * the flag cleared.
 */
#include "game/hauling/ForkController.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/hauling/Camswitch.h"
#include "game/hauling/ForkLifterPickups.h"
#include "game/hauling/ForkliftParts.h"
#include "game/shell/Shown.h"
#include "kits/controls/OnScreenControls.h"

namespace gw {

GW_COMPONENT(ForkController) {
    using F = ForkController;
    t.field("fork", &F::fork)
        .field("mast", &F::mast)
        .field("speedTranslate", &F::speedTranslate)
        .field("maxY", &F::maxY)
        .field("minY", &F::minY)
        .field("maxYmast", &F::maxYmast)
        .field("minYmast", &F::minYmast)
        .field("forklifters_", &F::forklifters_)
        .field("mastMoveTrue", &F::mastMoveTrue);
}

namespace {
// A position as the log has always shown it: "(x.xx, y.yy, z.zz)".
constexpr float kAtEnd = 1e-4f;

// snprintf cuts off whatever does not fit, so huge coordinates shorten the text instead of
// overrunning the buffer.
std::string AsText(Vector3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}
} // namespace

void ForkController::Awake() {
    const GameObject* carriage = forklifters_.get();
    Debug::Log("my positions" + (carriage ? AsText(carriage->transform()->localPosition()) : std::string()));
}

void ForkController::FixedUpdate() {
    // Cleared here and set again by MoveMast, so it holds only for a step in which the mast is
    // driven, even if the mast already stands at its end.
    mastMoveTrue = false;
    Transform* forks = fork.get();
    if (!forks) return;
    const float step = speedTranslate * Time::deltaTime;
    ForkLifterPickups* zone = ForkLifterPickups::instance.get();
    if (OnScreenControls::GetKey(OnScreenControls::kPageUp)) {
        MoveForks(maxY, step);
        MoveMast(maxYmast, maxY.y, step);
        const GameObject* carriage = forklifters_.get();
        const bool clear = carriage && carriage->transform()->localPosition().y >= kCarriageClear;
        // liftPending stays set during the hold, so EndPickup runs again on each further step and
        // just sets the same states.
        if (clear && zone && zone->liftPending) {
            EndPickup();
            endedThisHold_ = true;
        }
    } else if (endedThisHold_) {
        // Letting go after the load is clear ends the pick-up for good: a later press (at the
        // drop-off bay, say) must not hand control back to driving with the load still up.
        endedThisHold_ = false;
        if (zone) zone->liftPending = false;
    }
    // Not an else branch: with both keys held, the forks are moved up and then down within the
    // same step.
    if (OnScreenControls::GetKey(OnScreenControls::kPageDown)) {
        MoveForks(minY, step);
        MoveMast(minYmast, minY.y, step);
    }
}

// Relies on FixedUpdate having checked that fork is set. MoveTowards never overshoots the target;
// putting x back afterwards discards any sideways part of the step.
void ForkController::MoveForks(Vector3 target, float step) {
    Transform* forks = fork.get();
    Vector3 p = Vector3::MoveTowards(forks->localPosition(), target, step);
    p.x = kForkX;
    forks->set_localPosition(p);
}

// Reads the height the forks were just given, so MoveForks must run first. If forkEnd is 1.2,
// forks at 1.19995 count as arrived, while forks at 1.19 leave the mast where it is.
void ForkController::MoveMast(Vector3 target, float forkEnd, float step) {
    Transform* stage = mast.get();
    // Lift targets whose sideways offset differs from the forks' own leave the height a hair short.
    if (!stage || std::abs(fork->localPosition().y - forkEnd) > kAtEnd) return;
    mastMoveTrue = true;
    stage->set_localPosition(Vector3::MoveTowards(stage->localPosition(), target, step));
}

// Bay and zone are looked up separately, so a scene with only one of them still gets that one's
// share of the hand-over.
void ForkController::EndPickup() {
    Debug::Log("If Conditions");
    Camswitch* bay = Camswitch::Instance.get();
    if (bay) {
        SetShown(bay->cam, false);
        ForkliftParts::SetCameraEnabled(bay->vktcamera.get(), true);
    }
    ForkLifterPickups* zone = ForkLifterPickups::instance.get();
    if (zone) {
        SetShown(zone->vkt_canvas, true);
        SetShown(zone->Forklifter_controls, false);
        SetShown(zone->upperhand, false);
    }
    if (bay) ForkliftParts::SetKinematic(bay->player.get(), false);
    if (zone) SetShown(zone->finaldest, true);
}

} // namespace gw
