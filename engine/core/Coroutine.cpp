/*
 * Decides when a suspended routine may go on. Each co_await ends in a Suspend overload that
 * records a wait or a child routine, and each later Step tests that record and resumes the body
 * once it is met.
 */
#include "engine/core/Coroutine.h"

namespace gw {

void Coroutine::promise_type::Suspend(WaitForSeconds w) {
    // The deadline is absolute: 0.5 seconds awaited at time 10.0 gives 10.5.
    wait = {Wait::Kind::Scaled, Time::timeAsDouble + w.seconds, 0, {}, {}};
}
void Coroutine::promise_type::Suspend(WaitForSecondsRealtime w) {
    wait = {Wait::Kind::Unscaled, Time::unscaledTimeAsDouble + w.seconds, 0, {}, {}};
}
void Coroutine::promise_type::Suspend(NextFrame) {
    wait = {Wait::Kind::Frame, 0.0, Time::frameCount, {}, {}};
}
void Coroutine::promise_type::Suspend(WaitUntil w) {
    wait = {Wait::Kind::Until, 0.0, 0, std::move(w.condition), {}};
}
void Coroutine::promise_type::Suspend(std::shared_ptr<AsyncOperation> op) {
    wait = {Wait::Kind::Operation, 0.0, 0, {}, std::move(op)};
}
void Coroutine::promise_type::Suspend(Coroutine inner) {
    wait = {};
    child = std::make_unique<Coroutine>(std::move(inner));
    // The inner routine runs at once up to its own first wait, as a nested start does.
    if (child->Step()) child.reset();
}

bool Coroutine::Ready() const {
    const Wait& w = handle_.promise().wait;
    switch (w.kind) {
    case Wait::Kind::None:
        return true;
    case Wait::Kind::Frame:
        // A wait begun in frame 7 is ready from frame 8.
        return Time::frameCount > w.frame;
    case Wait::Kind::Scaled:
        return Time::timeAsDouble + kTimeEpsilon >= w.until;
    case Wait::Kind::Unscaled:
        return Time::unscaledTimeAsDouble + kTimeEpsilon >= w.until;
    case Wait::Kind::Until:
        return !w.condition || w.condition();
    case Wait::Kind::Operation:
        return !w.operation || w.operation->isDone;
    }
    return true;
}

bool Coroutine::Step() {
    if (done()) return true;
    promise_type& promise = handle_.promise();
    if (promise.child) {
        // While a child exists it alone decides progress; when it finishes, the parent resumes
        // within the same Step.
        if (!promise.child->Step()) return false;
        promise.child.reset();
    } else if (!Ready()) {
        return false;
    }
    // Cleared before resuming, because the body may record its next wait during resume and
    // clearing afterwards would lose it.
    promise.wait = {};
    handle_.resume();
    return done();
}

} // namespace gw
