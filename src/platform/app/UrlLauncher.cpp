/*
 * Starts xdg-open as a child process with its input and output on /dev/null and leaves a detached
 * thread to collect its exit status. True therefore means that the program started, not that the
 * address was shown.
 */
#include "platform/app/UrlLauncher.h"

#include "platform/log/Debug.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

bool UrlLauncher::CanLaunch() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Either X11 or Wayland will do; a variable set to nothing counts as no display.
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

bool UrlLauncher::Launch(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::string program = "xdg-open";
    std::string argument = url;
    // The argument list wants writable characters, hence the local strings, which must outlive the
    // spawn call.
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno. No shell is involved, so an & in the
    // address stays literal.
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Debug::LogError("OpenAddress: cannot start xdg-open: " + std::generic_category().message(error));
        return false;
    }
    // Reaps the child off the game thread so it never lingers as a zombie.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
