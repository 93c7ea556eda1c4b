/*
 * Runs one worker that turns waiting outbox lines into HTTP posts. Run takes the lines after
 * delivered_, posts them as a single body and, once they are accepted, writes the mark and moves
 * delivered_ on; a failed post leaves delivered_ alone, so the next round starts from the same
 * line. WaitForDelivery shares hurry_, quitBy_ and changed_ with the worker under mutex_, which
 * lets a caller cut a retry pause short and put a limit on later posts.
 */
#include "platform/analytics/AnalyticsUploader.h"

#include "platform/analytics/HttpPost.h"
#include "platform/log/Debug.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

AnalyticsUploader::AfterPostHook& AfterPostHookSlot() {
    static AnalyticsUploader::AfterPostHook hook;
    return hook;
}

}  // namespace

void AnalyticsUploader::SetAfterPostHookForTests(AfterPostHook hook) { AfterPostHookSlot() = std::move(hook); }

AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, DeliveryMark& mark, Options options)
    : outbox_(outbox), mark_(mark), options_(std::move(options)) {
    // "http://host:port/path": the client takes the scheme, host and port, each post the path.
    const size_t hostStart = options_.endpoint.find("://");
    const size_t pathStart = hostStart == std::string::npos ? std::string::npos : options_.endpoint.find('/', hostStart + 3);
    hostAndPort_ = options_.endpoint.substr(0, pathStart);
    path_ = pathStart == std::string::npos ? "/" : options_.endpoint.substr(pathStart);
    // Must come before the worker starts, because Run takes its first position from delivered_.
    delivered_ = mark_.ReadAgainst(outbox_);
    worker_ = StoppableThread([this](StopToken stop) { Run(stop); });
}

AnalyticsUploader::~AnalyticsUploader() {
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

bool AnalyticsUploader::WaitForDelivery(float seconds) {
    const uint64_t last = outbox_.lastSequence();
    std::unique_lock lock(mutex_);
    quitBy_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    hurry_ = true;
    // Counted under the lock that Failed also takes, so only a failure recorded after this point
    // ends the wait.
    const uint64_t failuresBefore = failures_.load(std::memory_order_relaxed);
    changed_.notify_all();
    changed_.wait_until(lock, quitBy_, [&] { return delivered() >= last || failures_ > failuresBefore; });
    return delivered() >= last;
}

void AnalyticsUploader::Pause(StopToken stop, float seconds) {
    std::unique_lock lock(mutex_);
    // A hurry_ set while the worker was not pausing still counts: the next pause then ends at
    // once. It is cleared afterwards, so one request skips one pause.
    WaitUnlessStopped(changed_, lock, stop, std::chrono::duration<float>(seconds), [this] { return hurry_; });
    hurry_ = false;
}

void AnalyticsUploader::Delivered(uint64_t sequence) {
    {
        // The store is atomic, yet it needs the lock: otherwise it could fall between a waiter's
        // check and its sleep, and the notification would be lost.
        const std::lock_guard lock(mutex_);
        delivered_.store(sequence, std::memory_order_release);
    }
    changed_.notify_all();
}

void AnalyticsUploader::Failed() {
    {
        const std::lock_guard lock(mutex_);
        failures_.fetch_add(1, std::memory_order_release);
    }
    changed_.notify_all();
}

void AnalyticsUploader::Run(StopToken stop) {
    float retry = options_.firstRetrySeconds;
    bool down = false;
    while (!stop.stop_requested()) {
        const uint64_t from = delivered_.load(std::memory_order_relaxed);
        if (!outbox_.WaitForLineAfter(from, stop)) return;
        const std::vector<AnalyticsOutbox::Line> batch = outbox_.After(from, options_.batchSize);
        if (batch.empty()) continue;
        std::string body;
        for (const AnalyticsOutbox::Line& line : batch) body += line.text + "\n";

        std::string error;
        if (!Post(body, stop, error)) {
            Failed();
            if (!down)
                Debug::LogWarning("analytics: cannot deliver to " + options_.endpoint + " (" + error +
                                  "); the events wait in " + outbox_.path() + " and are sent again later");
            down = true;
            Pause(stop, retry);
            // With the default options the pauses run 0.25, 0.5, 1, 2, 4, 8, 16 and then 30
            // seconds, as 32 is capped.
            retry = std::min(retry * 2.0f, options_.longestRetrySeconds);
            continue;
        }
        if (down) Debug::Log("analytics: delivery to " + options_.endpoint + " resumed");
        down = false;
        retry = options_.firstRetrySeconds;
        if (AfterPostHookSlot()) AfterPostHookSlot()();
        // Written before Delivered wakes a waiter, so WaitForDelivery does not report a batch
        // whose mark is still to be attempted.
        mark_.Write(batch.back().sequence);
        Delivered(batch.back().sequence);
    }
}

bool AnalyticsUploader::Post(const std::string& body, StopToken stop, std::string& error) {
    const Clock::time_point deadline = [&] {
        const std::lock_guard lock(mutex_);
        // The earlier limit wins: with 10 seconds per post and quitBy_ 2 seconds away, the post
        // gets 2. The lock is released before the post begins.
        return std::min(quitBy_, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<float>(options_.postSeconds)));
    }();
    return HttpPost::Send({.hostAndPort = hostAndPort_,
                           .path = path_,
                           .body = body,
                           .contentType = "application/x-ndjson",
                           .deadline = deadline,
                           .cancel = stop},
                          error);
}
