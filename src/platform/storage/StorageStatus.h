#pragma once

#include <string>

// Whether what the player earned this run reached the disk. A file that cannot be read or
// written is reported here once; the run goes on without saving to it, and the window and
// the autoplay's exit code tell the player so.
struct StorageStatus {
    // Logs `problem` as an error the first time it is reported; later reports of the same are quiet.
    static void Report(const std::string& problem);
    static bool Failed();
    // The first problem reported, for a notice; empty when none.
    static const std::string& FirstProblem();
    static void ResetForTests();
};
