/*
 * Ties work on another thread to a clock that the caller moves. Begin sets a due time and starts
 * the worker, which sleeps on changed_ until AdvanceClock brings clock_ there; AdvanceClock then
 * sleeps on the same condition until completed_ is set.
 */
#include "platform/analytics/StartupCheck.h"

namespace {

StartupCheck::NotDueHook& NotDueHookSlot() {
    static StartupCheck::NotDueHook hook;
    return hook;
}

}  // namespace

void StartupCheck::SetNotDueHookForTests(NotDueHook hook) { NotDueHookSlot() = std::move(hook); }

void StartupCheck::Begin(double delay, std::function<void()> complete) {
    Cancel();
    const std::lock_guard lock(mutex_);
    // Due times are absolute: a delay of 1.5 begun at clock 10 falls due at 11.5, so
    // AdvanceClock(11.4) returns at once and AdvanceClock(11.6) waits.
    due_ = clock_ + delay;
    running_ = true;
    completed_ = false;
    worker_ = StoppableThread([this, due = due_, complete = std::move(complete)](StopToken stop) {
        Run(stop, due, complete);
    });
}

void StartupCheck::Cancel() {
    // The worker takes the lock, so it is ended outside it.
    worker_ = {};
    const std::lock_guard lock(mutex_);
    running_ = false;
}

void StartupCheck::AdvanceClock(double seconds) {
    std::unique_lock lock(mutex_);
    clock_ = seconds;
    changed_.notify_all();
    if (!running_ || clock_ < due_) return;
    changed_.wait(lock, [this] { return completed_; });
    running_ = false;
}

void StartupCheck::Run(StopToken stop, double due, const std::function<void()>& complete) {
    {
        std::unique_lock lock(mutex_);
        const auto reached = [&] {
            if (clock_ >= due) return true;
            if (NotDueHookSlot()) NotDueHookSlot()(clock_);
            return false;
        };
        if (!WaitUnlessStopped(changed_, lock, stop, reached)) return;
    }
    // Called with the lock released; completed_ is set only afterwards, so AdvanceClock cannot
    // return before the callback has finished.
    complete();
    const std::lock_guard lock(mutex_);
    completed_ = true;
    changed_.notify_all();
}
