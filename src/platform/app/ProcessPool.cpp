/*
 * Runs a list of commands as child processes with a bounded number alive at once, polling them
 * until the last one has ended. Run fills free slots through Start, collects finished children
 * without blocking, and files each exit code under the command's own index, so the results keep
 * the input order whatever order the children finish in.
 */
#include "platform/app/ProcessPool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace {

// Starts one command; returns its process id, or -1 after noting why in its output file.
pid_t Start(const ProcessPool::Command& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, command.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error becomes a duplicate of descriptor 1, so both streams share one file offset
    // and do not overwrite each other. The actions run in the order added, so this must follow the
    // open of 1.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> args = command.argv;
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = args.empty() ? EINVAL : posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0) return pid;
    std::ofstream(command.outputPath) << "cannot start " << (args.empty() ? "" : args[0]) << ": "
                                      << std::generic_category().message(error) << "\n";
    return -1;
}

// An exit with 3 gives 3; a child killed by signal 9 gives 128 + 9 = 137.
int ExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

std::vector<int> ProcessPool::Run(const std::vector<Command>& commands, int jobs) {
    std::vector<int> codes(commands.size(), -1);
    struct Running {
        pid_t pid;
        std::size_t index;
    };
    std::vector<Running> running;
    std::size_t next = 0;
    // Zero or negative `jobs` counts as one; with no slots nothing would start and the loop below
    // would not end.
    const auto slots = static_cast<std::size_t>(std::max(jobs, 1));
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && running.size() < slots) {
            const pid_t pid = Start(commands[next]);
            // A failed start takes no slot, and its code stays at the initial -1.
            if (pid > 0) running.push_back({pid, next});
            ++next;
        }
        // Only our own children are waited for, so a helper the game started elsewhere keeps its reaper.
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
            // A result of 0 means still running, and an interrupted wait is tried again on the
            // next pass. After another error no status can be had, so the entry is dropped with
            // -1.
            if (done == it->pid || (done < 0 && errno != EINTR)) {
                codes[it->index] = done == it->pid ? ExitCode(status) : -1;
                it = running.erase(it);
                reaped = true;
            } else {
                ++it;
            }
        }
        if (!reaped && !running.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return codes;
}

std::string ProcessPool::SelfPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}
