#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// A fixed number of worker threads that run queued work in the order it came. A thread that
// waits for work still in the queue takes it out and runs it itself, so no wait ever hangs on
// a worker that is busy or itself waiting, however few workers there are: one worker, or a
// browser's fixed set of threads, finishes what many would. Work may wait for other work, never
// for work that waits for it.
class WorkerPool {
    struct Job;
    struct State;

public:
    // Machine-sized: one worker per hardware thread, at least one.
    static unsigned DefaultWorkers();
    explicit WorkerPool(unsigned workers);
    // Workers finish the work they are running; queued work is left to whoever waits for it.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }

    // The pool the engine's background work shares, made on first use with DefaultWorkers().
    static WorkerPool& Shared();
    // Replaces the shared pool with one of `workers` threads: for tests, between scenes, with no
    // work of the old pool still asked for.
    static void SetSharedWorkers(unsigned workers);

    // One piece of work and its result. Dropping it takes the work out of the queue if it has not
    // begun, and waits for it if it is running, so nothing it captured is used after that.
    template <class R>
    class Task {
    public:
        Task() = default;
        Task(Task&&) noexcept = default;
        Task& operator=(Task&& other) noexcept {
            if (this != &other) {
                Drop();
                job_ = std::move(other.job_);
                state_ = std::move(other.state_);
                result_ = std::move(other.result_);
            }
            return *this;
        }
        ~Task() { Drop(); }

        bool valid() const { return job_ != nullptr; }
        // Waits for the work (running it here if no worker has begun it) and hands over its result.
        R Take() {
            WorkerPool::Wait(*state_, job_);
            job_.reset();
            if (result_->error) std::rethrow_exception(result_->error);
            return std::move(*result_->value);
        }

    private:
        friend class WorkerPool;
        struct Result {
            std::optional<R> value;
            std::exception_ptr error;
        };
        void Drop() {
            if (job_) WorkerPool::Cancel(*state_, job_);
            job_.reset();
        }
        std::shared_ptr<Job> job_;
        std::shared_ptr<State> state_;
        std::shared_ptr<Result> result_;
    };

    template <class F>
    auto Run(F work) -> Task<decltype(work())> {
        using R = decltype(work());
        Task<R> task;
        task.state_ = state_;
        task.result_ = std::make_shared<typename Task<R>::Result>();
        task.job_ = std::make_shared<Job>();
        task.job_->run = [result = task.result_, work = std::move(work)]() mutable {
            try {
                result->value.emplace(work());
            } catch (...) {
                result->error = std::current_exception();
            }
        };
        Queue(task.job_);
        return task;
    }

private:
    enum class JobStage { Queued, Running, Done };
    struct Job {
        std::function<void()> run;
        JobStage stage = JobStage::Queued;
    };
    struct State {
        std::mutex mutex;
        std::condition_variable queued;    // work came, or the pool is stopping
        std::condition_variable finished;  // some work is done
        std::deque<std::shared_ptr<Job>> queue;
        bool stopping = false;
    };

    void Queue(std::shared_ptr<Job> job);
    static void Work(const std::shared_ptr<State>& state);
    // Runs a job taken from the queue under `lock`, and marks it done.
    static void RunTaken(State& state, std::unique_lock<std::mutex>& lock, Job& job);
    static void Wait(State& state, const std::shared_ptr<Job>& job);
    static void Cancel(State& state, const std::shared_ptr<Job>& job);

    std::shared_ptr<State> state_;
    std::vector<std::thread> threads_;
};
