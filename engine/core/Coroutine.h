/*
 * Provides the coroutine type that game code writes routines with and the values it can await.
 * Calling such a routine only creates its frame; the owner then drives it with repeated calls to
 * Step. On co_await, await_transform wraps the value in an Awaiter, which passes it to the
 * promise's Suspend, and control returns to whoever called Step. Waiting is therefore plain data
 * that is polled, with no threads or callbacks into the routine.
 */
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace gw {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A resumable routine owned by the component that started it. Written as a C++20 coroutine:
//   Coroutine Blink() { co_await WaitForSeconds{0.5f}; ... }
class Coroutine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // `kind` selects which other member matters: `until` for the two clock waits, `frame` for
    // Frame, and `condition` or `operation` for the kinds they belong to.
    struct Wait {
        enum class Kind { None, Frame, Scaled, Unscaled, Until, Operation } kind = Kind::None;
        double until = 0.0;
        std::int64_t frame = 0;
        std::function<bool()> condition;
        std::shared_ptr<AsyncOperation> operation;
    };

    template <class T> struct Awaiter {
        promise_type& promise;
        T value;
        // Every co_await suspends, even for zero seconds or an operation that is already done, so
        // the routine goes on at a later Step at the earliest.
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept { promise.Suspend(std::move(value)); }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Wait wait;
        // Held by pointer because Coroutine is still incomplete here. Destroying the outer frame
        // destroys the promise, and with it the whole chain of inner routines.
        std::unique_ptr<Coroutine> child;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        // The body does not run until the first Step.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame alive after the body ends, so done() can still query it; Destroy then
        // frees it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // An exception that leaves a routine ends the process rather than reaching the caller of
        // Step.
        void unhandled_exception() { std::terminate(); }

        // Declaring await_transform limits co_await in these routines to values that fit one of
        // the overloads.
        Awaiter<WaitForSeconds> await_transform(WaitForSeconds w) { return {*this, w}; }
        Awaiter<WaitForSecondsRealtime> await_transform(WaitForSecondsRealtime w) { return {*this, w}; }
        Awaiter<NextFrame> await_transform(NextFrame w) { return {*this, w}; }
        Awaiter<WaitUntil> await_transform(WaitUntil w) { return {*this, std::move(w)}; }
        Awaiter<std::shared_ptr<AsyncOperation>> await_transform(std::shared_ptr<AsyncOperation> op) {
            return {*this, std::move(op)};
        }
        Awaiter<Coroutine> await_transform(Coroutine inner) { return {*this, std::move(inner)}; }

        void Suspend(WaitForSeconds w);
        void Suspend(WaitForSecondsRealtime w);
        void Suspend(NextFrame);
        void Suspend(WaitUntil w);
        void Suspend(std::shared_ptr<AsyncOperation> op);
        void Suspend(Coroutine inner);
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    // The source is left with an empty handle, so exactly one object destroys the frame. An empty
    // Coroutine counts as done.
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            // The old frame is freed before its handle is overwritten, as nothing else refers to
            // it for cleanup.
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Resumes the routine if what it waits for has come; returns true once it has finished.
    bool Step();

  private:
    bool Ready() const;
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

} // namespace gw
