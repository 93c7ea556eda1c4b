/*
 * Handles what happens when a routine waits, awaits a child or ends. For a wait, await_transform
 * first writes the condition into the shared RoutineState, then await_suspend records which frame
 * to resume. A child uses its parent's state, and control passes between the two directly, without
 * a scheduler pass.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

coroutines::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // Only a child has a continuation, so its end resumes the parent at once. The end of the root
    // marks the whole routine finished, and the no-op handle returns control to whoever called
    // resume().
    if (p.continuation) return p.continuation;
    if (p.state) p.state->finished = true;
    return coroutines::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    throw;
}

void Routine::promise_type::WaitAwaiter::await_suspend(coroutines::coroutine_handle<> h) const noexcept {
    // The waiting frame may be a nested child, so the scheduler resumes this one rather than the
    // root.
    state->leaf = h;
    state->waitFrame = Time::frameCount;
}

namespace {
Routine::promise_type::WaitAwaiter Arm(RoutineState* s, WaitKind kind, double until = 0.0,
                                       std::function<bool()> predicate = {}) {
    s->kind = kind;
    s->until = until;
    s->predicate = std::move(predicate);
    return {s};
}
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return Arm(state, WaitKind::Frame);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    // Stored as an absolute deadline: 2.5 seconds awaited at time 10 gives 12.5.
    return Arm(state, WaitKind::Seconds, Time::time + w.seconds);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
    return Arm(state, WaitKind::Realtime, Time::realTime + w.seconds);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitEndOfFrame) {
    return Arm(state, WaitKind::EndOfFrame);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitFixedStep) {
    return Arm(state, WaitKind::FixedUpdate);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    return Arm(state, WaitKind::Until, 0.0, std::move(w.predicate));
}

coroutines::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(coroutines::coroutine_handle<> parent) noexcept {
    promise_type& p = child.handle_.promise();
    p.state = state;
    p.continuation = parent;
    // The child was created suspended; returning its handle starts it within the same resume.
    return child.handle_;
}
