/*
 * Registers ContactRecorder, without fields, so that scene JSON can name it.
 */
#include "tests/engine/PhysicsTestScene.h"

#include "engine/core/TypeRegistry.h"

namespace gw::test {

GW_COMPONENT(ContactRecorder) {}

} // namespace gw::test
