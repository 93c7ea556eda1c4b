#pragma once

#include "app/cli/LaunchOptions.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// An autoplay over a range of seeds. The game is one run per process, so each seed runs as a
// child process of its own, up to `jobs` at a time; their results are merged into one JSON
// array in seed order. A progress bar shows on a terminal.
struct Sweep {
    // One seed's child: its data folder, results file and output, all in the sweep's work folder.
    struct SeedRun {
        uint64_t seed = 0;
        std::filesystem::path dataDir;
        std::filesystem::path results;
        std::filesystem::path log;
        int exitCode = -1;
    };

    // Runs this program once per seed of first ... last, `jobs` at a time (0: one per core), each
    // with the `shared` arguments and its own --seed, --data-dir and --results-json inside `work`.
    static std::vector<SeedRun> RunSeeds(const std::vector<std::string>& shared, uint64_t first, uint64_t last,
                                         int jobs, const std::filesystem::path& work);

    // argv is this process's own command line; returns the exit code (1 when a seed failed).
    static int Run(int argc, const char* const* argv, const LaunchOptions& options);
};
