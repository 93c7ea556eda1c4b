/*
 * Turns a failed check into one log line with a shortened source path, the line number and the
 * expected condition. Failed then returns to its caller, while Stop aborts the process.
 */
#include "platform/core/Check.h"

#include "platform/log/Debug.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {
// The compiler's path of the file from the repository's top, as a developer opens it.
std::string_view SourcePath(std::string_view file) {
    while (file.starts_with("../")) file.remove_prefix(3);
    if (!file.starts_with('/')) return file;
    size_t top = std::string_view::npos;
    for (const std::string_view folder : {"/src/", "/tests/", "/bench/"}) {
        // The last match among the three folders wins, so /home/src/game/tests/a.cpp becomes
        // tests/a.cpp; a path with none of them stays whole.
        const size_t at = file.rfind(folder);
        if (at != std::string_view::npos && (top == std::string_view::npos || at > top)) top = at;
    }
    return top == std::string_view::npos ? file : file.substr(top + 1);
}

std::string Message(const char* file, int line, const char* expected) {
    return std::string(SourcePath(file)) + ":" + std::to_string(line) + ": expected " + expected;
}
}  // namespace

void check_detail::Failed(const char* file, int line, const char* expected, std::atomic_flag& logged) {
    // The test and the set are one atomic step, so of several threads failing here together just
    // one logs.
    if (logged.test_and_set()) return;
    Debug::LogError(Message(file, line, expected));
}

void check_detail::Stop(const char* file, int line, const char* expected) {
    Debug::LogError(Message(file, line, expected) + "; stopping");
    std::abort();
}
