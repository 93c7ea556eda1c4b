#pragma once

#include "platform/log/LogLine.h"

#include <mutex>
#include <string>
#include <vector>

// Records every line logged through Debug while alive, whatever the log
// level, as the exact text passed in.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    // Lines equal to `text`.
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    // Lines with `fragment` anywhere in them.
    bool AnyLineContains(const std::string& fragment) const;

private:
    friend struct Debug;
    void Record(LogLevel level, const std::string& text);

    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};
