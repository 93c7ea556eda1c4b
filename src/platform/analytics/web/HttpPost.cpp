/*
 * Performs the post as a blocking browser fetch and turns its outcome into true or a reason in
 * `error`. Time and cancellation are checked first, then the request is described, sent and judged
 * by its status.
 */
#include "platform/analytics/HttpPost.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cstring>

// The browser posts for the program: one synchronous fetch, made on the delivery's own worker
// thread (a browser allows waiting for one only off its main thread). There is no module to load.

std::string HttpPost::ModulePath() { return {}; }

bool HttpPost::Send(const HttpPostRequest& request, std::string& error) {
    using Clock = std::chrono::steady_clock;
    // Whole milliseconds, rounded down, so less than one left counts as none and the timeout below
    // is at least 1 when the deadline sets it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(request.deadline - Clock::now());
    if (request.cancel.stop_requested() || left.count() <= 0) {
        error = request.cancel.stop_requested() ? "stopped" : "no time left to post";
        return false;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "POST");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    // Names and values alternate, and the null ends the list. The request only points at these
    // strings and at the body, which outlive the synchronous call.
    const char* headers[] = {"Content-Type", request.contentType.c_str(), nullptr};
    attributes.requestHeaders = headers;
    attributes.requestData = request.body.data();
    attributes.requestDataSize = request.body.size();
    // With the default 2 and 5 seconds the cap is 7000 ms; a deadline 1500 ms away lowers it to
    // 1500.
    attributes.timeoutMSecs = static_cast<unsigned long>(
        std::min<long long>(left.count(), (request.connectSeconds + request.transferSeconds) * 1000LL));
    const std::string url = request.hostAndPort + request.path;
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
    if (fetch == nullptr) {
        error = "the browser refused to post to " + url;
        return false;
    }
    // Taken before the close, which frees the fetch.
    const unsigned short status = fetch->status;
    emscripten_fetch_close(fetch);
    if (status >= 200 && status < 300) return true;
    error = status == 0 ? "no answer" : "answered " + std::to_string(status);
    return false;
}
