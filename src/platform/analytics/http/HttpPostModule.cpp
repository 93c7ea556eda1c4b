// The HTTP module: the game's only user of the HTTP client, built as a library of its own.
#include "platform/analytics/HttpPost.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Ends the client's exchange at the request's deadline or cancel. The client's own timeouts
// count from each byte, so they alone do not bound it.
class Watchdog {
public:
    Watchdog(httplib::Client& client, const HttpPostRequest& request)
        : onCancel_(request.cancel, [this] { Wake(); }),
          thread_([this, &client, deadline = request.deadline, cancel = request.cancel] {
              std::unique_lock lock(mutex_);
              wake_.wait_until(lock, deadline, [&] { return finished_ || cancel.stop_requested(); });
              // A stop that comes before the client has its socket is lost, so it is repeated
              // until the exchange returns.
              while (!finished_) {
                  client.stop();
                  wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return finished_; });
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Wake() {
        { const std::lock_guard lock(mutex_); }
        wake_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool finished_ = false;
    std::stop_callback<std::function<void()>> onCancel_;
    std::thread thread_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) bool RacerHttpPost(const HttpPostRequest& request,
                                                                     std::string& error) {
    const Clock::duration left = request.deadline - Clock::now();
    if (request.cancel.stop_requested() || left <= Clock::duration::zero()) {
        error = "no time left to post";
        return false;
    }
    httplib::Client client(request.hostAndPort);
    client.set_connection_timeout(
        std::chrono::duration_cast<std::chrono::microseconds>(std::min<Clock::duration>(left, std::chrono::seconds(request.connectSeconds))));
    client.set_read_timeout(request.transferSeconds);
    client.set_write_timeout(request.transferSeconds);
    httplib::Result result = [&] {
        const Watchdog watchdog(client, request);
        return client.Post(request.path, request.body, request.contentType);
    }();
    if (!result) {
        error = request.cancel.stop_requested() ? "stopped"
                : Clock::now() >= request.deadline ? "gave up at the post's time limit"
                                                   : httplib::to_string(result.error());
        return false;
    }
    if (result->status < 200 || result->status >= 300) {
        error = "answered " + std::to_string(result->status);
        return false;
    }
    return true;
}
