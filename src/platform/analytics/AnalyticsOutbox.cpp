/*
 * Keeps analytics events as numbered JSON lines, in a file and in memory side by side. The
 * constructor loads what earlier runs left, drops what is damaged or out of order and rewrites the
 * file if needed; Append writes the file first, then the memory copy, and wakes waiting readers.
 * After and WaitForLineAfter serve a reader that works through the lines by number. They rely on
 * the numbers rising from front to back, which loading restores and Append keeps up. Once the
 * object is built, the mutex guards the lines, the byte count and the next number.
 */
#include "platform/analytics/AnalyticsOutbox.h"

#include "platform/log/Debug.h"
#include "platform/storage/File.h"
#include "platform/storage/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <random>

namespace {

using nlohmann::json;

// Not the game's seeded generator: ids must differ between runs with the same seed, and
// drawing them must not change the race.
std::string NewId() {
    // One generator per thread, so no lock is needed; two 32-bit draws make up its 64-bit seed.
    thread_local std::mt19937_64 bits{std::random_device{}() ^ (static_cast<uint64_t>(std::random_device{}()) << 32)};
    // Two 64-bit numbers at 16 hex digits each, plus the closing zero.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(bits()),
                  static_cast<unsigned long long>(bits()));
    return text;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // The _r form fills our own buffer, so threads do not share a result.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// The line's sequence number, when it is a whole event line.
std::optional<uint64_t> SequenceOf(const std::string& line) {
    const JsonText::Parsed parsed = JsonText::Parse(line);
    if (!parsed.root) return std::nullopt;
    const json& event = *parsed.root;
    if (!event.is_object() || !event.contains("seq") || !event["seq"].is_number_unsigned() ||
        !event.contains("id") || !event["id"].is_string() || !event.contains("name") || !event["name"].is_string())
        return std::nullopt;
    const uint64_t sequence = event["seq"].get<uint64_t>();
    // 0 is what Append returns for a lost event and newestLine for an empty outbox, so no line may
    // carry it.
    if (sequence == 0 || sequence > AnalyticsOutbox::kLargestSequence) return std::nullopt;
    return sequence;
}

// Keeps the most lines whose numbers rise in file order, so a line with a wild number costs only
// itself, not the lines after it; returns how many went.
size_t KeepLongestRisingRun(std::vector<AnalyticsOutbox::Line>& lines) {
    constexpr size_t kNone = static_cast<size_t>(-1);
    // tails[k]: the line ending the rising run of k + 1 lines with the lowest end so far;
    // ahead[i]: the line before line i in its run.
    std::vector<size_t> tails;
    std::vector<size_t> ahead(lines.size(), kNone);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first run whose end is not below this number takes the line as its new end. For 1,
        // 2, 900, 3, 4 the 3 replaces 900 as the end of the run of three, 4 makes a run of four,
        // and only 900 is dropped. Of equal numbers at most one is kept.
        const auto at = std::lower_bound(tails.begin(), tails.end(), lines[i].sequence,
                                         [&](size_t tail, uint64_t sequence) { return lines[tail].sequence < sequence; });
        if (at != tails.begin()) ahead[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> keep(lines.size(), false);
    // Walks the longest run back from its end; marking first lets the next loop gather the lines
    // in file order.
    for (size_t i = tails.empty() ? kNone : tails.back(); i != kNone; i = ahead[i]) keep[i] = true;
    std::vector<AnalyticsOutbox::Line> kept;
    kept.reserve(tails.size());
    for (size_t i = 0; i < lines.size(); ++i)
        if (keep[i]) kept.push_back(std::move(lines[i]));
    const size_t dropped = lines.size() - kept.size();
    lines = std::move(kept);
    return dropped;
}

}  // namespace

// A limit of 0 counts as 1. Load runs without the lock, since no other thread can know the object
// yet.
AnalyticsOutbox::AnalyticsOutbox(const std::string& path, size_t maxLines, uint64_t sequenceFloor)
    : maxLines_(std::max<size_t>(maxLines, 1)), nextSequence_(sequenceFloor + 1) {
    std::string refusal;
    path_ = File::PathToWrite(path, refusal);
    if (!refusal.empty()) Debug::LogWarning("analytics: " + refusal);
    Load();
}

void AnalyticsOutbox::Load() {
    const File::ReadResult read = File::Read(path_);
    if (read.status == File::ReadResult::Status::Missing) return;
    if (read.status == File::ReadResult::Status::TooLarge) {
        // It could never be read back, only grown; a new outbox takes its place.
        File::KeepAside(path_, "larger than the " + std::to_string(File::kReadLimit) +
                                   " bytes an outbox may hold; a new outbox is started");
        return;
    }
    if (read.status != File::ReadResult::Status::Read) {
        Debug::LogError("cannot read " + path_ + ": " + read.reason);
        return;
    }
    const std::string& text = read.text;
    std::vector<Line> parsed;
    size_t dropped = 0;
    bool endsWithoutNewline = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
            endsWithoutNewline = true;
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // A last line torn while it was written is no event; one that lacks only its newline is.
        if (const std::optional<uint64_t> sequence = SequenceOf(line))
            parsed.push_back({*sequence, std::move(line)});
        else
            ++dropped;
    }
    dropped += KeepLongestRisingRun(parsed);
    for (Line& line : parsed) {
        // The newline counts too, so bytes_ matches the file's size.
        bytes_ += line.text.size() + 1;
        lines_.push_back(std::move(line));
    }
    // With a floor of 40, a last line numbered 37 gives 41 next and one numbered 52 gives 53. Set
    // before Trim, so trimmed numbers are not used again.
    if (!lines_.empty()) nextSequence_ = std::max(nextSequence_, lines_.back().sequence + 1);
    dropped += Trim();
    if (dropped > 0)
        Debug::LogWarning(path_ + ": dropped " + std::to_string(dropped) +
                          " line(s) that were not whole events, were out of order or were over the outbox's size");
    // Rewritten so that appends start on a fresh line.
    if (dropped > 0 || endsWithoutNewline) Rewrite();
}

// Drops from the front until both limits hold; the caller rewrites the file. With a limit of 1000,
// the 1001st line makes the oldest 100 go, leaving 901. The byte limit keeps the file one that
// Load can read back.
size_t AnalyticsOutbox::Trim() {
    // A tenth at a time, so a full outbox is not rewritten for every event.
    const size_t step = std::max<size_t>(maxLines_ / 10, 1);
    size_t dropped = 0;
    while (lines_.size() > maxLines_ || bytes_ > File::kReadLimit) {
        for (size_t i = 0; i < step && !lines_.empty(); ++i, ++dropped) {
            bytes_ -= lines_.front().text.size() + 1;
            lines_.pop_front();
        }
    }
    return dropped;
}

bool AnalyticsOutbox::Rewrite() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + "\n";
    return File::WriteAllText(path_, text);
}

uint64_t AnalyticsOutbox::Append(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    json values = json::object();
    for (const AnalyticsParameter& p : parameters) values[p.name] = p.value;

    const std::lock_guard lock(mutex_);
    const uint64_t sequence = nextSequence_;
    const json event{{"id", NewId()}, {"seq", sequence}, {"name", name}, {"parameters", values}, {"time", UtcNow()}};
    std::string line = event.dump();

    std::string reason;
    // Only a written event uses up the number and enters the memory copy; after a failure the next
    // event gets the same number.
    if (!File::Append(path_, line + "\n", reason)) {
        Debug::LogError(path_ + ": cannot append the event '" + name + "' (" + reason + "); it is lost");
        return 0;
    }
    ++nextSequence_;
    bytes_ += line.size() + 1;
    lines_.push_back({sequence, std::move(line)});
    // Worded before Trim, which would change the line count it depends on.
    const std::string limit = lines_.size() > maxLines_ ? std::to_string(maxLines_) + " events"
                                                        : std::to_string(File::kReadLimit) + " bytes";
    if (const size_t dropped = Trim(); dropped > 0) {
        Debug::LogWarning(path_ + ": the outbox is full (" + limit + "); dropped the " + std::to_string(dropped) +
                          " oldest");
        Rewrite();
    }
    appended_.notify_all();
    return sequence;
}

// Copies the lines out, so the caller can work on them without the lock. After 5 in an outbox of
// 4, 5 and 8 gives 8; the number asked about need not be present.
std::vector<AnalyticsOutbox::Line> AnalyticsOutbox::After(uint64_t sequence, size_t count) const {
    const std::lock_guard lock(mutex_);
    std::vector<Line> out;
    auto first = std::upper_bound(lines_.begin(), lines_.end(), sequence,
                                  [](uint64_t s, const Line& line) { return s < line.sequence; });
    for (; first != lines_.end() && out.size() < count; ++first) out.push_back(*first);
    return out;
}

bool AnalyticsOutbox::WaitForLineAfter(uint64_t sequence, StopToken stop) const {
    std::unique_lock lock(mutex_);
    // The last line has the highest number, so it alone answers.
    return WaitUnlessStopped(appended_, lock, stop, [&] { return !lines_.empty() && lines_.back().sequence > sequence; });
}

// The highest number used, or the floor, even when the lines are gone: a new, empty outbox with a
// floor of 40 answers 40 here and 0 in newestLine.
uint64_t AnalyticsOutbox::lastSequence() const {
    const std::lock_guard lock(mutex_);
    return nextSequence_ - 1;
}

uint64_t AnalyticsOutbox::newestLine() const {
    const std::lock_guard lock(mutex_);
    return lines_.empty() ? 0 : lines_.back().sequence;
}

size_t AnalyticsOutbox::size() const {
    const std::lock_guard lock(mutex_);
    return lines_.size();
}
