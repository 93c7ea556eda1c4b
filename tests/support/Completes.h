#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Runs `work` on a thread of its own and says whether it ended. The generous bound only keeps a
// test that hangs from hanging the suite; a thread that never ends is left behind.
inline bool Completes(std::function<void()> work) {
    struct Flag {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    auto flag = std::make_shared<Flag>();
    std::thread([flag, work = std::move(work)] {
        work();
        std::lock_guard lock(flag->mutex);
        flag->done = true;
        flag->changed.notify_all();
    }).detach();
    std::unique_lock lock(flag->mutex);
    return flag->changed.wait_for(lock, std::chrono::seconds(120), [&] { return flag->done; });
}
