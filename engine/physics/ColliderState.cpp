/*
 * Defines the special members where btCollisionObject is complete, as deleting the held object
 * needs.
 */
#include "engine/physics/ColliderState.h"

#include <btBulletCollisionCommon.h>

namespace gw {

ColliderState::ColliderState() = default;
ColliderState::ColliderState(const ColliderState&) {}
ColliderState::~ColliderState() = default;

} // namespace gw
