#pragma once

#include <memory>
#include <string>
#include <vector>

// A local collector of analytics events on 127.0.0.1, for tests and for trying delivery by
// hand: it accepts batches posted to /events and keeps every line it was sent, repeats
// included. It serves on a thread of its own.
class AnalyticsCollector {
public:
    AnalyticsCollector();
    ~AnalyticsCollector();
    AnalyticsCollector(const AnalyticsCollector&) = delete;
    AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

    // Listens on `port`, or on a free one when 0; returns the port, or 0 when it cannot listen.
    int Start(int port = 0);
    void Stop();
    // "http://127.0.0.1:<port>/events".
    std::string endpoint() const;

    // Every line received so far, in arrival order.
    std::vector<std::string> lines() const;
    // The "id" of every line received, in arrival order.
    std::vector<std::string> ids() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
