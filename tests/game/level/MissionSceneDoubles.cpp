// Registration of the test doubles that stand in for other people's parts of the gameplay scene.
#include "engine/core/TypeRegistry.h"
#include "tests/game/level/FakeDirector.h"
#include "tests/game/level/FakeTerrainKeeper.h"
#include "tests/game/level/SceneLoadCounter.h"

namespace gw::test {

GW_COMPONENT(FakeDirector) {
    t.field("vehicle", &FakeDirector::vehicle);
}
GW_COMPONENT(FakeTerrainKeeper) {}
GW_COMPONENT(SceneLoadCounter) {}

} // namespace gw::test
