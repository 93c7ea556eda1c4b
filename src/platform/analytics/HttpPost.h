#pragma once

#include "platform/core/StopToken.h"

#include <chrono>
#include <string>

// One HTTP POST, made by the HTTP module. The module carries the HTTP client with its TLS and
// compression libraries, which would otherwise be loaded and initialised at every start of the
// game; it is loaded from the game's own folder the first time something is posted.
struct HttpPostRequest {
    // "http://host:port" or "https://host".
    std::string hostAndPort;
    std::string path;
    std::string body;
    std::string contentType;
    // The whole exchange is given up at the deadline, or at once when `cancel` is asked to stop;
    // a peer that answers a byte at a time cannot hold it longer.
    std::chrono::steady_clock::time_point deadline;
    StopToken cancel;
    int connectSeconds = 2;
    int transferSeconds = 5;
};

namespace HttpPost {

// True on a 2xx answer; otherwise false with why in `error` (no answer, another status, or the
// module cannot be loaded).
bool Send(const HttpPostRequest& request, std::string& error);

// The module's file: "racer-http.so" beside the running program.
std::string ModulePath();

}  // namespace HttpPost

// The module's one entry point, under this name.
extern "C" bool RacerHttpPost(const HttpPostRequest& request, std::string& error);
