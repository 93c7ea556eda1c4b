// The browser build's stand-ins for std::jthread and std::stop_token, run here where they compile
// as well: a stop must end the waits, and a thread assigned over must be stopped and joined.
#include "platform/core/web/OwnStopToken.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// What the test and its worker share. The flag is read and written under the mutex, and the
// condition variable tells the waiter to look again.
struct Shared {
    std::mutex mutex;
    std::condition_variable_any changed;
    bool ready = false;
};

TEST(OwnStopTokenTest, AStopEndsTheWaitsAndTheThread) {
    Shared shared;
    // -1 stays if the worker never got to write; 0 is a wait ended by the stop, 1 one ended by the
    // condition.
    std::atomic<int> outcome{-1};
    {
        StoppableThread worker([&](StopToken stop) {
            std::unique_lock lock(shared.mutex);
            outcome = WaitUnlessStopped(shared.changed, lock, stop, [&] { return shared.ready; }) ? 1 : 0;
        });
    }  // destroyed: asked to stop, then joined
    EXPECT_EQ(outcome, 0) << "a stop ends the wait without the condition";
}

TEST(OwnStopTokenTest, WaitsEndOnTheConditionOrTheTimeout) {
    Shared shared;
    std::atomic<int> outcome{-1};
    StoppableThread worker([&](StopToken stop) {
        std::unique_lock lock(shared.mutex);
        outcome = WaitUnlessStopped(shared.changed, lock, stop, [&] { return shared.ready; }) ? 1 : 0;
    });
    {
        // Setting the flag under the lock keeps the change from falling between the worker's check
        // and its sleep, where the notify would be lost.
        const std::lock_guard lock(shared.mutex);
        shared.ready = true;
    }
    shared.changed.notify_all();
    worker.join();
    EXPECT_EQ(outcome, 1);

    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    const auto began = std::chrono::steady_clock::now();
    // A token of no thread cannot end the wait and the condition stays false, so the timeout alone
    // does.
    EXPECT_FALSE(WaitUnlessStopped(never, lock, StopToken(), 30ms, [] { return false; }));
    EXPECT_GE(std::chrono::steady_clock::now() - began, 30ms);
    // The condition already holds, so the ten seconds need not pass.
    EXPECT_TRUE(WaitUnlessStopped(never, lock, StopToken(), std::chrono::duration<float>(10.0f), [] { return true; }));
}

TEST(OwnStopTokenTest, AssigningOverAThreadStopsItFirst) {
    std::atomic<bool> firstSawStop{false};
    StoppableThread worker([&](StopToken stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(1ms);
        firstSawStop = true;
    });
    // The first worker loops until it sees a stop, so an assignment that joined without asking
    // would hang here.
    worker = StoppableThread([](StopToken) {});
    EXPECT_TRUE(firstSawStop) << "the old thread was stopped and joined before the new one took its place";
    EXPECT_FALSE(StopToken().stop_requested()) << "a token of no thread is never stopped";
}

}  // namespace
