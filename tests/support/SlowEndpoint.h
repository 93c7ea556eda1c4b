/*
 * Takes TCP connections on a loopback port and mistreats them in one chosen way, to exercise a
 * client's time limits and retries. The constructor opens the listener and starts one thread,
 * whose loop accepts, reads and answers. While it runs, that thread alone touches the held
 * connections; callers see the atomic request count and the port, which is set before the thread
 * starts.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// An analytics endpoint on 127.0.0.1 that never accepts a batch: it hangs after reading the
// request, trickles an answer that never ends one byte per tick, or answers 500.
class SlowEndpoint {
public:
    enum class Manner { Hang, Trickle, Fail };

    explicit SlowEndpoint(Manner manner, std::chrono::milliseconds tick = std::chrono::milliseconds(100))
        : manner_(manner), tick_(tick) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is left at zero, so the system picks a free one and getsockname reads it back.
        // If a step fails, port_ stays 0 and no thread starts.
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
    }
    ~SlowEndpoint() {
        // Assigning an empty jthread requests a stop and joins, so Serve is done with the sockets
        // before they are closed.
        thread_ = {};
        for (const Peer& peer : peers_) ::close(peer.socket);
        if (listener_ >= 0) ::close(listener_);
    }
    SlowEndpoint(const SlowEndpoint&) = delete;
    SlowEndpoint& operator=(const SlowEndpoint&) = delete;

    // Empty when it could not listen.
    std::string endpoint() const { return port_ == 0 ? "" : "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
    // Connections taken so far: each is one post.
    int requests() const { return requests_.load(); }

private:
    struct Peer {
        int socket;
        size_t sent;
    };

    void Serve(std::stop_token stop) {
        const std::string answer = manner_ == Manner::Fail
                                       ? "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
                                       : "HTTP/1.1 200 OK\r\nX-Trickle: ";
        auto nextTick = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            pollfd listening{listener_, POLLIN, 0};
            if (::poll(&listening, 1, 10) > 0) {
                const int peer = ::accept(listener_, nullptr, nullptr);
                if (peer >= 0) {
                    ++requests_;
                    char request[4096];
                    pollfd readable{peer, POLLIN, 0};
                    // A silent client holds the loop for at most a second. Reading comes before
                    // the 500 because closing a socket with unread input can reset the connection
                    // and lose the answer.
                    if (::poll(&readable, 1, 1000) > 0) (void)::recv(peer, request, sizeof request, 0);
                    if (manner_ == Manner::Fail) {
                        (void)::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
                        ::close(peer);
                    } else {
                        peers_.push_back({peer, 0});
                    }
                }
            }
            if (manner_ != Manner::Trickle || std::chrono::steady_clock::now() < nextTick) continue;
            // Counted from the planned time, not from now, so late ticks are caught up one byte
            // per round.
            nextTick += tick_;
            // The status line, then a header that never ends.
            for (Peer& peer : peers_) {
                // The opening text is 28 bytes, about 2.8 seconds at the default tick; the x's
                // after it hold no line end, so the headers never complete.
                const char byte = peer.sent < answer.size() ? answer[peer.sent] : 'x';
                ++peer.sent;
                (void)::send(peer.socket, &byte, 1, MSG_NOSIGNAL);
            }
        }
    }

    Manner manner_;
    std::chrono::milliseconds tick_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::vector<Peer> peers_;
    std::jthread thread_;
};
