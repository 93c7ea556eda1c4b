/*
 * Runs the picture script as a child process and answers in words instead of a code. `Draw` clears
 * away the old picture, checks that the script is there, leaves the run to `RunToEnd` and then
 * looks for a new picture. What the child prints, or the reason it could not start, goes into the
 * log that the returned text names.
 */
#include "app/campaign/ReportPicture.h"

#include "platform/app/Application.h"
#include "platform/storage/File.h"
#include "platform/storage/OpenedFile.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Runs a program to its end with its output in a file; its exit code, or -1.
int RunToEnd(std::vector<std::string> args, const std::string& outputPath) {
    const OpenedFile output = OpenedFile::Open(outputPath, OpenedFile::Access::Replace);
    if (!output) {
        std::fprintf(stderr, "campaign: cannot write %s: %s\n", outputPath.c_str(), output.reason().c_str());
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child applies these in the order added: an empty standard input, then output and errors
    // both into the log.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.descriptor(), 1);
    posix_spawn_file_actions_adddup2(&actions, output.descriptor(), 2);
    // These pointers lead into `args`, which must not change before the spawn.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Searches no PATH, so argv[0] has to be a full path; the error number is returned, not left
    // in errno.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        File::WriteAllText(outputPath, "cannot start " + args[0] + ": " + std::generic_category().message(error) + "\n");
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

fs::path ReportPicture::Script() { return fs::path(Application::programFolder()) / kScriptName; }

std::string ReportPicture::Draw(const fs::path& script, const fs::path& results, const fs::path& picture,
                                const fs::path& log) {
    std::error_code error;
    // Gone before the run, so that a picture left by an earlier one is not taken for a new one
    // below.
    fs::remove(picture, error);
    if (!fs::is_regular_file(script, error))
        return "the picture script " + script.string() + " is missing; the build puts it beside the program";
    // Debian's own interpreter, the one python3-matplotlib installs into (a python3 earlier on PATH
    // may lack it).
    const int plotted = RunToEnd({"/usr/bin/python3", script.string(), results.string(), picture.string()}, log.string());
    // An exit code of 0 without a picture still counts as a failure.
    if (plotted != 0 || !fs::exists(picture, error)) return "see " + log.string();
    return {};
}
