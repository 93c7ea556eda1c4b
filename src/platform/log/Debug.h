#pragma once

#include "platform/log/LogLine.h"

#include <string>

class LogCapture;

// Game-wide log: one logger named "racer" writing "[level] text" to stderr,
// optionally also to a file.
struct Debug {
    // Per-frame chatter, shown only at --log-level debug or lower.
    static void LogDebug(const std::string& text);
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);

    // trace|debug|info|warn|error|off; false (level unchanged) for any other name.
    static bool SetLevel(const std::string& level);

    // Also logs into `path` (appending), replacing an earlier file sink.
    // False, with an error logged, when the file cannot be opened.
    static bool AddFileSink(const std::string& path);
    static void RemoveFileSink();

private:
    friend class LogCapture;
    static void Emit(LogLevel level, const std::string& text);
    static void Attach(LogCapture* capture);
    static void Detach(LogCapture* capture);
};
