#pragma once

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/DeliveryMark.h"
#include "platform/core/StopToken.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// Posts the outbox's undelivered lines, in batches, to an HTTP endpoint on a worker thread of
// its own, so no frame ever waits for the network. A batch is the lines joined by newlines
// (application/x-ndjson); any 2xx answer accepts it and moves the delivery mark past it.
// While the endpoint is down the batch is retried with doubling waits. Delivery is at least
// once: a crash after a post and before the mark is written sends that batch again.
class AnalyticsUploader {
public:
    struct Options {
        std::string endpoint;
        size_t batchSize = 100;
        float firstRetrySeconds = 0.25f;
        float longestRetrySeconds = 30.0f;
        // The most one post may take, however slowly the endpoint answers.
        float postSeconds = 10.0f;
    };

    AnalyticsUploader(AnalyticsOutbox& outbox, DeliveryMark& mark, Options options);
    // Stops the worker; a post in flight is given up at once.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Tries at once to deliver every line in the outbox now, waiting up to `seconds` in all;
    // true when they were accepted. A failed post ends the wait early: an endpoint that is down
    // is not waited for. Posts made from now on end by then.
    bool WaitForDelivery(float seconds);

    // The sequence number of the last line the endpoint accepted.
    uint64_t delivered() const { return delivered_.load(std::memory_order_acquire); }
    // Posts the endpoint did not accept so far.
    uint64_t failedPosts() const { return failures_.load(std::memory_order_acquire); }

    // Runs on the worker after a batch was accepted and before the mark is written.
    using AfterPostHook = std::function<void()>;
    static void SetAfterPostHookForTests(AfterPostHook hook);

private:
    using Clock = std::chrono::steady_clock;

    void Run(StopToken stop);
    // True when the endpoint accepted `body`; `error` says why not.
    bool Post(const std::string& body, StopToken stop, std::string& error);
    // Between retries; a stop, or a wait for delivery, ends it early.
    void Pause(StopToken stop, float seconds);
    void Delivered(uint64_t sequence);
    void Failed();

    AnalyticsOutbox& outbox_;
    DeliveryMark& mark_;
    Options options_;
    std::string hostAndPort_;
    std::string path_;
    std::atomic<uint64_t> delivered_{0};
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool hurry_ = false;
    std::atomic<uint64_t> failures_{0};
    Clock::time_point quitBy_ = Clock::time_point::max();
    StoppableThread worker_;
};
