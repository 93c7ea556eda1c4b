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

// Sleeps on the worker; a stop request wakes it at once.
void Pause(std::stop_token stop, float seconds) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, std::chrono::duration<float>(seconds), [] { return false; });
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
    delivered_ = mark_.Read();
    worker_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

AnalyticsUploader::~AnalyticsUploader() {
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

bool AnalyticsUploader::WaitForDelivery(float seconds) const {
    const uint64_t last = outbox_.lastSequence();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (delivered() < last) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void AnalyticsUploader::Run(std::stop_token stop) {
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
        if (!Post(body, error)) {
            if (!down)
                Debug::LogWarning("analytics: cannot deliver to " + options_.endpoint + " (" + error +
                                  "); the events wait in " + outbox_.path() + " and are sent again later");
            down = true;
            Pause(stop, retry);
            retry = std::min(retry * 2.0f, options_.longestRetrySeconds);
            continue;
        }
        if (down) Debug::Log("analytics: delivery to " + options_.endpoint + " resumed");
        down = false;
        retry = options_.firstRetrySeconds;
        if (AfterPostHookSlot()) AfterPostHookSlot()();
        mark_.Write(batch.back().sequence);
        delivered_.store(batch.back().sequence, std::memory_order_release);
    }
}

bool AnalyticsUploader::Post(const std::string& body, std::string& error) const {
    return HttpPost::Send({.hostAndPort = hostAndPort_, .path = path_, .body = body, .contentType = "application/x-ndjson"},
                          error);
}
