/*
 * Steers an object in a straight line over the horizontal plane. SetDestination stores a goal, and
 * each Update turns the object towards it and moves it closer, with no search for a way round
 * obstacles. Height is left out of both the distance and the movement.
 */
#include "kits/shooter/NavigationAgent.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"

namespace gw {

GW_COMPONENT(NavigationAgent) {
    t.field("speed", &NavigationAgent::speed)
        .field("angularSpeed", &NavigationAgent::angularSpeed)
        .field("stoppingDistance", &NavigationAgent::stoppingDistance)
        .field("isStopped", &NavigationAgent::isStopped)
        .op("SetDestination", &NavigationAgent::SetDestination)
        .op("Stop", &NavigationAgent::Stop)
        .op("Resume", &NavigationAgent::Resume);
}

namespace {
Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}
} // namespace

void NavigationAgent::SetDestination(Vector3 target) {
    destination_ = target;
    hasPath_ = true;
}

void NavigationAgent::Update() {
    if (isStopped || !hasPath_) return;
    Transform* t = transform();
    const Vector3 toGoal = Flat(destination_ - t->position());
    const float distance = toGoal.magnitude();
    // The goal is kept on arrival, so an object pushed away sets off again.
    if (distance <= stoppingDistance) return;
    const Quaternion facing = Quaternion::LookRotation(toGoal);
    t->set_rotation(Quaternion::RotateTowards(t->rotation(), facing, angularSpeed * Time::deltaTime));
    // Capped so that a long frame cannot overshoot: 0.6 from the goal with a stopping distance of
    // 0.5, the step is at most 0.1.
    const float step = std::min(speed * Time::deltaTime, distance - stoppingDistance);
    t->set_position(t->position() + toGoal / distance * step);
}

} // namespace gw
