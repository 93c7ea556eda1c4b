/*
 * Defines the coroutine type for timed routines and the values they can wait on. Calling a routine
 * function only creates a suspended frame; its body runs when the scheduler or an awaiting parent
 * resumes it. A Routine is the sole owner of its frame, and an awaited child lives in an awaiter
 * inside the parent's frame, so destroying the root also destroys the children still waiting below
 * it.
 */
#pragma once

#include "platform/core/Coroutines.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// Things a routine can wait for.
struct NextFrame {};
// Counts on Time::time. Zero or a negative value still waits for a later frame.
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitEndOfFrame {};
struct WaitFixedStep {};
// The predicate is first tested in a later frame, even if it is already true, and must not be
// empty, because calling an empty std::function throws.
struct WaitUntil {
    std::function<bool()> predicate;
};

struct RoutineState;

// A timed routine: a C++20 coroutine run by the engine's scheduler on a component.
// `co_await` one of the waits above, or another Routine to run it to its end first.
class Routine {
public:
    struct promise_type;
    using Handle = coroutines::coroutine_handle<promise_type>;

    struct promise_type {
        // Set by the scheduler for a root and by ChildAwaiter for a child, in both cases before
        // the body runs, because each wait writes through it.
        RoutineState* state = nullptr;
        coroutines::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coroutines::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coroutines::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        // Staying suspended at the end keeps the frame alive for done() and for the owning Routine
        // to destroy.
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            RoutineState* state;
            bool await_ready() const noexcept { return false; }
            void await_suspend(coroutines::coroutine_handle<> h) const noexcept;
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitSeconds w);
        WaitAwaiter await_transform(WaitRealSeconds w);
        WaitAwaiter await_transform(WaitEndOfFrame);
        WaitAwaiter await_transform(WaitFixedStep);
        WaitAwaiter await_transform(WaitUntil w);

        // Defined after the class because it holds a Routine by value, which needs the complete
        // type.
        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::promise_type::ChildAwaiter {
    Routine child;
    RoutineState* state;
    // An empty or already finished child is skipped, and the parent carries on without suspending.
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    coroutines::coroutine_handle<> await_suspend(coroutines::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    return ChildAwaiter{std::move(child), state};
}

// Identifies a started routine so it can be stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};
