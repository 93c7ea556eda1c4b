#pragma once

#include <string>
#include <vector>

// One run of a program as its own process, the way a player or a sweep starts the game: what it
// printed, how it ended, how long it took and the most memory it held.
struct ChildRun {
    int exitCode = -1;
    std::string output;
    double seconds = 0.0;
    long peakKilobytes = 0;

    // argv[0] is the program's path; no shell is involved.
    static ChildRun Run(const std::vector<std::string>& argv);
};
