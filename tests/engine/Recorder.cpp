/*
 * Registers Recorder's fields and its Ping operation under the text names by which scene files and
 * callers refer to them.
 */
#include "tests/engine/Recorder.h"

#include "engine/core/TypeRegistry.h"

namespace gw::test {

GW_COMPONENT(Recorder) {
    t.field("speed", &Recorder::speed)
        .field("label", &Recorder::label)
        .field("other", &Recorder::other)
        .field("anchor", &Recorder::anchor)
        .field("peer", &Recorder::peer)
        .field("targets", &Recorder::targets)
        .op("Ping", &Recorder::Ping);
}

} // namespace gw::test
