#pragma once

#include <string>

// Debug lines are below the default level: kept by captures, printed only when asked for.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;

    bool operator==(const LogLine&) const = default;
};
