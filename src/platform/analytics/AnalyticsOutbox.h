#pragma once

#include "platform/analytics/AnalyticsParameter.h"
#include "platform/core/StopToken.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Every logged event as one JSON line in a file that outlives a crash:
//   {"id":"<32 hex digits>","seq":7,"name":"Start_level3","parameters":{"Start_level3":"Start_level3"},"time":"2026-12-24T19:41:18.123Z"}
// `seq` grows by one per event across runs; `id` lets a collector drop repeats. Beyond
// `maxLines`, or beyond the size the game reads back, the oldest lines are dropped (logged).
// Safe to use from several threads.
class AnalyticsOutbox {
public:
    struct Line {
        uint64_t sequence;
        std::string text;
    };

    // Sequence numbers stay below 2^53, so a collector that reads JSON numbers as doubles still
    // tells them apart; a larger one is damage.
    static constexpr uint64_t kLargestSequence = (uint64_t{1} << 53) - 1;

    // Reads what an earlier run left. A torn last line (the game died while writing it), a line
    // that is not an event, or one whose number is wild or out of order is dropped, logged, and
    // the file rewritten without it; each costs only its own line. A file too large to read is
    // kept aside and a new one started. New sequence numbers start above `sequenceFloor` too.
    // Where a link, a pipe or anything but a regular file stands at `path`, the events go to a
    // file of their own beside it.
    AnalyticsOutbox(const std::string& path, size_t maxLines, uint64_t sequenceFloor = 0);

    // Appends and flushes the line; returns its sequence number, or 0 when it could not be written.
    uint64_t Append(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    // Up to `count` lines after `sequence`, oldest first.
    std::vector<Line> After(uint64_t sequence, size_t count) const;
    // Blocks until a line after `sequence` exists or a stop is requested; true when one does.
    bool WaitForLineAfter(uint64_t sequence, StopToken stop) const;
    uint64_t lastSequence() const;
    // The sequence number of the newest line kept; 0 when there is none.
    uint64_t newestLine() const;
    size_t size() const;
    const std::string& path() const { return path_; }

private:
    void Load();
    // Drops the oldest lines, a tenth at a time, while the outbox is over its size; how many.
    size_t Trim();
    bool Rewrite() const;

    std::string path_;
    size_t maxLines_;
    mutable std::mutex mutex_;
    mutable std::condition_variable_any appended_;
    std::deque<Line> lines_;
    size_t bytes_ = 0;
    uint64_t nextSequence_ = 1;
};
