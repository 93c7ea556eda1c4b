/*
 * Attaches itself to Debug for its whole lifetime and stores the lines that Debug passes to
 * Record. Logging and reading may happen on different threads, so mutex_ guards lines_.
 */
#include "platform/log/LogCapture.h"

#include "platform/log/Debug.h"

#include <algorithm>

LogCapture::LogCapture() { Debug::Attach(this); }

LogCapture::~LogCapture() { Debug::Detach(this); }

// Returns a copy made under the lock, so later logging does not change it.
std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself, because Count locks the non-recursive mutex_.
bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; }));
}

bool LogCapture::AnyLineContains(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; });
}

void LogCapture::Record(LogLevel level, const std::string& text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, text});
}
