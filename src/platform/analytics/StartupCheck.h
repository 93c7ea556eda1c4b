#pragma once

#include "platform/core/StopToken.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The analytics client's start-up check: it completes on a worker thread once the run's clock
// reaches its due time. The frame that moves the clock there waits for the completion, so the
// check is seen done at the same frame of a run whatever the machine's load.
class StartupCheck {
public:
    StartupCheck() = default;
    ~StartupCheck() { Cancel(); }
    StartupCheck(const StartupCheck&) = delete;
    StartupCheck& operator=(const StartupCheck&) = delete;

    // Runs `complete` on the worker once the clock has moved `delay` seconds on; a check still
    // running is cancelled first.
    void Begin(double delay, std::function<void()> complete);
    // Ends a running check without completing it.
    void Cancel();

    // From the main thread, each frame: the run's real time in seconds. Returns once a check
    // that falls due at `seconds` has completed.
    void AdvanceClock(double seconds);

    // Runs on the worker each time it reads the clock and finds the check not yet due.
    using NotDueHook = std::function<void(double clock)>;
    static void SetNotDueHookForTests(NotDueHook hook);

private:
    void Run(StopToken stop, double due, const std::function<void()>& complete);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    double clock_ = 0.0;
    double due_ = 0.0;
    bool running_ = false;
    bool completed_ = false;
    StoppableThread worker_;
};
