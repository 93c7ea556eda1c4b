#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    std::string dataDir;
    int scene = 0;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    double frameTime = 1.0 / 60.0;
    uint64_t seed = 0;
    std::string platform = "desktop";
    std::string logLevel = "info";

    // Headless runs stop on their own: ten seconds unless told otherwise.
    static constexpr double kDefaultHeadlessSeconds = 10.0;
};

// Parses argv. Returns an exit code when the program should stop now (help: 0, bad input: 2).
std::optional<int> ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options);
