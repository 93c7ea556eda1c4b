#include "platform/core/WorkerPool.h"

#include <algorithm>

namespace {
// Never destroyed: work may still be waited for while static objects go at exit.
WorkerPool*& SharedPool() {
    static WorkerPool* pool = new WorkerPool(WorkerPool::DefaultWorkers());
    return pool;
}
}  // namespace

unsigned WorkerPool::DefaultWorkers() { return std::max(1u, std::thread::hardware_concurrency()); }

WorkerPool::WorkerPool(unsigned workers) : state_(std::make_shared<State>()) {
    threads_.reserve(std::max(1u, workers));
    for (unsigned i = 0; i < std::max(1u, workers); ++i) threads_.emplace_back([state = state_] { Work(state); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->queued.notify_all();
    for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::Shared() { return *SharedPool(); }

void WorkerPool::SetSharedWorkers(unsigned workers) {
    WorkerPool*& pool = SharedPool();
    delete pool;
    pool = new WorkerPool(workers);
}

void WorkerPool::Queue(std::shared_ptr<Job> job) {
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(job));
    }
    state_->queued.notify_one();
}

void WorkerPool::Work(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->queued.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
        if (state->stopping) return;
        const std::shared_ptr<Job> job = std::move(state->queue.front());
        state->queue.pop_front();
        RunTaken(*state, lock, *job);
    }
}

void WorkerPool::RunTaken(State& state, std::unique_lock<std::mutex>& lock, Job& job) {
    job.stage = JobStage::Running;
    lock.unlock();
    job.run();
    lock.lock();
    job.stage = JobStage::Done;
    state.finished.notify_all();
}

void WorkerPool::Wait(State& state, const std::shared_ptr<Job>& job) {
    std::unique_lock lock(state.mutex);
    if (job->stage == JobStage::Queued) {
        // Nobody has begun it: this thread does, rather than wait for a worker that may never come.
        std::erase(state.queue, job);
        RunTaken(state, lock, *job);
        return;
    }
    // A worker runs it and is not waiting on this thread, which waits only for what it asked.
    state.finished.wait(lock, [&] { return job->stage == JobStage::Done; });
}

void WorkerPool::Cancel(State& state, const std::shared_ptr<Job>& job) {
    std::unique_lock lock(state.mutex);
    if (job->stage == JobStage::Queued) {
        std::erase(state.queue, job);
        job->stage = JobStage::Done;
        return;
    }
    state.finished.wait(lock, [&] { return job->stage == JobStage::Done; });
}
