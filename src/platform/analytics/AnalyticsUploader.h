#pragma once

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/DeliveryMark.h"

#include <atomic>
#include <cstdint>
#include <functional>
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
    };

    AnalyticsUploader(AnalyticsOutbox& outbox, DeliveryMark& mark, Options options);
    // Stops the worker; a post in flight is given up after its timeout.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Waits up to `seconds` for every line in the outbox now to be accepted; true when they are.
    bool WaitForDelivery(float seconds) const;

    // The sequence number of the last line the endpoint accepted.
    uint64_t delivered() const { return delivered_.load(std::memory_order_acquire); }

    // Runs on the worker after a batch was accepted and before the mark is written.
    using AfterPostHook = std::function<void()>;
    static void SetAfterPostHookForTests(AfterPostHook hook);

private:
    void Run(std::stop_token stop);
    // True when the endpoint accepted `body`; `error` says why not.
    bool Post(const std::string& body, std::string& error) const;

    AnalyticsOutbox& outbox_;
    DeliveryMark& mark_;
    Options options_;
    std::string hostAndPort_;
    std::string path_;
    std::atomic<uint64_t> delivered_{0};
    std::jthread worker_;
};
