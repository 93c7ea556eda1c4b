/*
 * Shares one atomic flag between a thread and the tokens given to its work. StoppableThread makes
 * the flag and starts the thread; request_stop() sets the flag, and the work ends when it looks at
 * its token or when a wait it sits in returns. Both forms of WaitUnlessStopped run `ready` with
 * the caller's lock held and look at it before the flag, so work that is ready is still reported
 * as such after a stop.
 */
#pragma once

// What platform/core/StopToken.h gives where the standard library has no std::jthread: a thread
// with a stop flag it shares with its tokens, and waits that look at the flag every few
// milliseconds (no stop callbacks wake them).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>
#include <utility>

class StopToken {
public:
    StopToken() = default;
    explicit StopToken(std::shared_ptr<const std::atomic<bool>> stopped) : stopped_(std::move(stopped)) {}
    // A token made without a flag never reports a stop, so a wait given one ends by `ready` or its
    // timeout alone.
    bool stop_requested() const noexcept { return stopped_ && stopped_->load(std::memory_order_acquire); }

private:
    std::shared_ptr<const std::atomic<bool>> stopped_;
};

// Joins on destruction and on being assigned over, asking the thread to stop first.
class StoppableThread {
public:
    StoppableThread() = default;
    // The token copies stopped_, which must stay declared before thread_ so that it is set first.
    template <class Work>
    explicit StoppableThread(Work work)
        : stopped_(std::make_shared<std::atomic<bool>>(false)),
          thread_([work = std::move(work), token = StopToken(stopped_)]() mutable { work(token); }) {}
    StoppableThread(StoppableThread&&) noexcept = default;
    StoppableThread& operator=(StoppableThread&& other) noexcept {
        if (this != &other) {
            // Assigning to a std::thread that is still joinable ends the program, so the old one
            // is joined first.
            End();
            stopped_ = std::move(other.stopped_);
            thread_ = std::move(other.thread_);
        }
        return *this;
    }
    ~StoppableThread() { End(); }

    void request_stop() noexcept {
        // The flag is null in a default-made or moved-from thread.
        if (stopped_) stopped_->store(true, std::memory_order_release);
    }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }

private:
    void End() {
        request_stop();
        if (thread_.joinable()) thread_.join();
    }
    std::shared_ptr<std::atomic<bool>> stopped_;
    std::thread thread_;
};

namespace own_stop_token {
constexpr std::chrono::milliseconds kLook{5};
}

template <class Lock, class Ready>
bool WaitUnlessStopped(std::condition_variable_any& changed, Lock& lock, StopToken stop, Ready ready) {
    while (!ready()) {
        if (stop.stop_requested()) return false;
        changed.wait_for(lock, own_stop_token::kLook);
    }
    return true;
}

template <class Lock, class Rep, class Period, class Ready>
bool WaitUnlessStopped(std::condition_variable_any& changed, Lock& lock, StopToken stop,
                       std::chrono::duration<Rep, Period> timeout, Ready ready) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
    while (!ready()) {
        const Clock::time_point now = Clock::now();
        if (stop.stop_requested() || now >= until) return ready();
        // Without a notify, a 12 ms timeout sleeps about 5, 5 and 2 ms.
        changed.wait_for(lock, std::min<Clock::duration>(own_stop_token::kLook, until - now));
    }
    return true;
}
