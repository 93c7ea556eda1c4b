/*
 * Serves HTTP on a background thread and stores the posted lines in memory. The request handler
 * and the reading methods meet in State, where the mutex guards the lines; the server, thread and
 * port are handled by Start and Stop without it. Stopping leaves the received lines in place, so
 * they can still be read and a later Start adds to them.
 */
#include "platform/analytics/http/AnalyticsCollector.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <mutex>
#include <thread>

struct AnalyticsCollector::State {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

AnalyticsCollector::AnalyticsCollector() : state_(std::make_unique<State>()) {}

AnalyticsCollector::~AnalyticsCollector() { Stop(); }

int AnalyticsCollector::Start(int port) {
    Stop();
    auto server = std::make_unique<httplib::Server>();
    server->Post("/events", [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(state->mutex);
        size_t start = 0;
        while (start < request.body.size()) {
            size_t end = request.body.find('\n', start);
            if (end == std::string::npos) end = request.body.size();
            // Empty lines are skipped, and a last line without a newline still counts: "a\n\nb"
            // stores "a" and "b".
            if (end > start) state->lines.push_back(request.body.substr(start, end - start));
            start = end + 1;
        }
        response.status = 204;
    });
    // Both branches give a positive port on success and -1 on failure, so one test covers them.
    const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return 0;
    state_->port = bound;
    // Stored before the thread starts and before the wait below, so that Stop can end a server
    // that never came up.
    state_->server = std::move(server);
    state_->thread = std::thread([server = state_->server.get()] { server->listen_after_bind(); });
    // A stop before the loop runs would be missed, and the loop would then never end.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!state_->server->is_running()) {
        if (std::chrono::steady_clock::now() > until) {
            Stop();
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void AnalyticsCollector::Stop() {
    if (!state_->server) return;
    state_->server->stop();
    // The thread uses the server through a plain pointer, so it has to be joined before the server
    // is destroyed.
    if (state_->thread.joinable()) state_->thread.join();
    state_->server.reset();
}

std::string AnalyticsCollector::endpoint() const {
    return "http://127.0.0.1:" + std::to_string(state_->port) + "/events";
}

std::vector<std::string> AnalyticsCollector::lines() const {
    const std::lock_guard lock(state_->mutex);
    return state_->lines;
}

std::vector<std::string> AnalyticsCollector::ids() const {
    std::vector<std::string> out;
    for (const std::string& line : lines()) {
        // With exceptions turned off a malformed line parses to a discarded value, which is not an
        // object, so it is passed over.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("id") && event["id"].is_string()) out.push_back(event["id"]);
    }
    return out;
}
