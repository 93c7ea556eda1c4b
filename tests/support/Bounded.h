#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>

// Runs `step` in a child process and returns what it returned (0-255), or nothing when it did
// not finish within `bound` (the child is then killed). For steps that may block for good, such
// as opening a pipe: a test of a missing mend fails instead of hanging.
inline std::optional<int> RunBounded(const std::function<int()>& step,
                                     std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    int done[2];
    if (::pipe(done) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(done[0]);
        const int result = step();
        const char byte = 1;
        [[maybe_unused]] const ssize_t told = ::write(done[1], &byte, 1);
        ::_exit(result);
    }
    ::close(done[1]);
    pollfd finished{done[0], POLLIN, 0};
    int ready = 0;
    do ready = ::poll(&finished, 1, static_cast<int>(bound.count()));
    while (ready < 0 && errno == EINTR);
    ::close(done[0]);
    if (ready == 0) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (ready <= 0 || !WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}
