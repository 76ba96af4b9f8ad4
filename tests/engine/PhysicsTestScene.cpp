#include "tests/engine/PhysicsTestScene.h"

namespace gw::test {

GW_COMPONENT(ContactRecorder) {}

} // namespace gw::test
