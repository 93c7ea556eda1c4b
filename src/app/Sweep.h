#pragma once

#include "app/LaunchOptions.h"

// An autoplay over a range of seeds. The game is one run per process, so each seed runs as a
// child process of its own, up to `jobs` at a time; their results are merged into one JSON
// array in seed order. A progress bar shows on a terminal.
struct Sweep {
    // argv is this process's own command line; returns the exit code (1 when a seed failed).
    static int Run(int argc, const char* const* argv, const LaunchOptions& options);
};
