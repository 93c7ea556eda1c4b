// The bounded pool the collision-mesh trees are built on: also built alone under ThreadSanitizer.
#include "platform/core/WorkerPool.h"
#include "support/Completes.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Signals once, waited for from another thread.
struct Signal {
    std::mutex mutex;
    std::condition_variable changed;
    bool raised = false;
    void Raise() {
        std::lock_guard lock(mutex);
        raised = true;
        changed.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return raised; });
    }
};

// Work on the only worker that waits for parts it queued itself: with waits that only block, the
// worker would wait for a queue that only it could empty.
TEST(WorkerPoolTest, WorkThatWaitsForItsOwnPartsFinishesOnOneWorker) {
    auto pool = std::make_shared<WorkerPool>(1);
    auto sum = std::make_shared<int>(0);
    ASSERT_TRUE(Completes([pool, sum] {
        auto begun = std::make_shared<Signal>();
        auto whole = pool->Run([pool, begun] {
            begun->Raise();
            std::vector<WorkerPool::Task<int>> parts;
            for (int i = 1; i <= 4; ++i)
                parts.push_back(pool->Run([pool, i] { return pool->Run([i] { return i * 10; }).Take() + i; }));
            int total = 0;
            for (auto& part : parts) total += part.Take();
            return total;
        });
        begun->Wait();  // the worker has it, not this thread
        *sum = whole.Take();
    })) << "the nested work never finished";
    EXPECT_EQ(*sum, 110);
}

// The only worker is busy with work that cannot end until the waiter has its answer (a scene
// waiting for its tree while the worker waits for that scene): the waiter runs its own work.
TEST(WorkerPoolTest, AWaiterRunsItsQueuedWorkWhenEveryWorkerIsBusy) {
    auto pool = std::make_shared<WorkerPool>(1);
    auto busy = std::make_shared<Signal>();
    auto answered = std::make_shared<Signal>();
    auto blocker = pool->Run([busy, answered] {
        busy->Raise();
        answered->Wait();
        return 0;
    });
    busy->Wait();
    auto ranHere = std::make_shared<bool>(false);
    ASSERT_TRUE(Completes([pool, answered, ranHere] {
        *ranHere = pool->Run([] { return std::this_thread::get_id(); }).Take() == std::this_thread::get_id();
        answered->Raise();
    })) << "the waiter waited for the busy worker";
    EXPECT_EQ(blocker.Take(), 0);
    EXPECT_TRUE(*ranHere);
}

// Results and errors come back to whoever takes them; work dropped before it began never runs.
TEST(WorkerPoolTest, ResultsErrorsAndDroppedWork) {
    WorkerPool pool(2);
    EXPECT_GE(WorkerPool::DefaultWorkers(), 1u);
    EXPECT_EQ(pool.workers(), 2u);
    std::vector<WorkerPool::Task<int>> tasks;
    for (int i = 0; i < 50; ++i) tasks.push_back(pool.Run([i] { return i * i; }));
    for (int i = 49; i >= 0; --i) EXPECT_EQ(tasks[static_cast<size_t>(i)].Take(), i * i);

    auto failing = pool.Run([]() -> int { throw std::runtime_error("no mesh"); });
    EXPECT_THROW(failing.Take(), std::runtime_error);

    WorkerPool idle(1);
    Signal holding, release;
    auto hold = idle.Run([&] {
        holding.Raise();
        release.Wait();
        return 0;
    });
    holding.Wait();
    bool ran = false;
    { auto dropped = idle.Run([&ran] { return ran = true; }); }
    release.Raise();
    hold.Take();
    EXPECT_FALSE(ran);
}

}  // namespace
