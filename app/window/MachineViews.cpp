/*
 * Keeps track of the machine being worked and, when a view other than follow is chosen, rebuilds
 * the frame's render view from a new eye and rotation. Update must run first, since it finds the
 * machine and cab that Centre and Reframe read. Until a machine is found, Reframe leaves the
 * picked view untouched.
 */
#include "app/window/MachineViews.h"

#include "app/window/ControlModeProbe.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderView.h"
#include "kits/camrig/PivotBasedCameraRig.h"
#include "kits/vehicle/ChaseCamera.h"

namespace gw {
namespace {
constexpr float kCentreHeight = 2.5f;
constexpr float kSeatHeight = 3.0f;
constexpr float kSeatPitch = 12.0f;

// Anything shorter than about 0.001 once flattened, such as a direction pointing straight up, has
// no usable heading, so it falls back to world forward instead of being normalised.
Vector3 Level(Vector3 v) {
    v.y = 0.0f;
    return v.sqrMagnitude() > 1e-6f ? v.normalized() : Vector3::forward();
}
} // namespace

const char* MachineViews::Name(View view) {
    switch (view) {
    case View::Orbit:
        return "orbit";
    case View::Cab:
        return "cab";
    case View::Follow:
        return "follow";
    }
    return "follow";
}

void MachineViews::Update(const World& world, ControlsTable::Mode mode) {
    Transform* cab = nullptr;
    Transform* machine = ControlModeProbe::Machine(world, mode, &cab);
    // A change of mode on the same machine stops here too, so the player's chosen view and orbit
    // angle survive it.
    if (machine == machine_.get()) return;
    machine_ = machine;
    cab_ = cab ? cab : machine;
    if (!machine) return;
    const bool arm = mode == ControlsTable::ExcavatorArm || mode == ControlsTable::TruckBed ||
                     mode == ControlsTable::LoaderArm;
    // Working an arm wants to see the arm and what it digs; driving has its chase camera.
    view_ = arm ? View::Orbit : View::Follow;
    orbit_.Aim(cab_->forward());
}

void MachineViews::Cycle() {
    // Relies on the enum running 0 to 2 without gaps: Follow (2) wraps to Orbit (0).
    view_ = static_cast<View>((static_cast<int>(view_) + 1) % 3);
}

Vector3 MachineViews::Centre() const {
    return machine_ ? machine_->position() + Vector3::up() * kCentreHeight : Vector3::zero();
}

bool MachineViews::Reframe(const Camera& picked, RenderView& view) const {
    if (!machine_ || view_ == View::Follow) return false;
    const GameObject& o = *picked.gameObject();
    if (!o.GetComponentInParent<PivotBasedCameraRig>() && !o.GetComponent<ChaseCamera>()) return false;
    if (view_ == View::Orbit) {
        const Vector3 centre = Centre();
        view = RenderView::Of(picked, orbit_.Eye(centre), orbit_.Rotation(), view.width, view.height);
    } else {
        const Vector3 ahead = Level(cab_->forward());
        const Vector3 eye = cab_->position() + Vector3::up() * kSeatHeight + ahead * 0.4f;
        const Quaternion look = Quaternion::LookRotation(ahead) * Quaternion::Euler(kSeatPitch, 0.0f, 0.0f);
        view = RenderView::Of(picked, eye, look, view.width, view.height);
    }
    return true;
}

} // namespace gw
