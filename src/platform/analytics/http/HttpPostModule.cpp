// The HTTP module: the game's only user of the HTTP client, built as a library of its own.
#include "platform/analytics/HttpPost.h"

#include <httplib.h>

extern "C" __attribute__((visibility("default"))) bool RacerHttpPost(const HttpPostRequest& request,
                                                                     std::string& error) {
    httplib::Client client(request.hostAndPort);
    client.set_connection_timeout(request.connectSeconds);
    client.set_read_timeout(request.transferSeconds);
    client.set_write_timeout(request.transferSeconds);
    const httplib::Result result = client.Post(request.path, request.body, request.contentType);
    if (!result) {
        error = httplib::to_string(result.error());
        return false;
    }
    if (result->status < 200 || result->status >= 300) {
        error = "answered " + std::to_string(result->status);
        return false;
    }
    return true;
}
