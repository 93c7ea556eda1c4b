#include "platform/analytics/AnalyticsOutbox.h"

#include "platform/log/Debug.h"
#include "platform/storage/File.h"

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
    thread_local std::mt19937_64 bits{std::random_device{}() ^ (static_cast<uint64_t>(std::random_device{}()) << 32)};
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
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// The line's sequence number, when it is a whole event line.
std::optional<uint64_t> SequenceOf(const std::string& line) {
    const json event = json::parse(line, nullptr, false);
    if (!event.is_object() || !event.contains("seq") || !event["seq"].is_number_unsigned() ||
        !event.contains("id") || !event["id"].is_string() || !event.contains("name") || !event["name"].is_string())
        return std::nullopt;
    return event["seq"].get<uint64_t>();
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(const std::string& path, size_t maxLines, uint64_t sequenceFloor)
    : maxLines_(std::max<size_t>(maxLines, 1)), nextSequence_(sequenceFloor + 1) {
    std::string refusal;
    path_ = File::PathToWrite(path, refusal);
    if (!refusal.empty()) Debug::LogWarning("analytics: " + refusal);
    Load();
}

void AnalyticsOutbox::Load() {
    const std::optional<std::string> text = File::ReadAllText(path_);
    if (!text) return;
    size_t dropped = 0;
    size_t start = 0;
    while (start < text->size()) {
        const size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            // Written up to here when the game stopped: not a whole event.
            ++dropped;
            break;
        }
        std::string line = text->substr(start, end - start);
        start = end + 1;
        const std::optional<uint64_t> sequence = SequenceOf(line);
        if (!sequence || (!lines_.empty() && *sequence <= lines_.back().sequence)) {
            ++dropped;
            continue;
        }
        lines_.push_back({*sequence, std::move(line)});
    }
    if (!lines_.empty()) nextSequence_ = std::max(nextSequence_, lines_.back().sequence + 1);
    while (lines_.size() > maxLines_) {
        lines_.pop_front();
        ++dropped;
    }
    if (dropped > 0) {
        Debug::LogWarning(path_ + ": dropped " + std::to_string(dropped) +
                          " line(s) that were not whole events or were over the outbox's size");
        Rewrite();
    }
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
    if (!File::Append(path_, line + "\n", reason)) {
        Debug::LogError(path_ + ": cannot append the event '" + name + "' (" + reason + "); it is lost");
        return 0;
    }
    ++nextSequence_;
    lines_.push_back({sequence, std::move(line)});
    if (lines_.size() > maxLines_) {
        // A tenth at a time, so a full outbox is not rewritten for every event.
        const size_t drop = std::max<size_t>(lines_.size() - maxLines_, maxLines_ / 10);
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
        Debug::LogWarning(path_ + ": the outbox is full (" + std::to_string(maxLines_) + " events); dropped the " +
                          std::to_string(drop) + " oldest");
        Rewrite();
    }
    appended_.notify_all();
    return sequence;
}

std::vector<AnalyticsOutbox::Line> AnalyticsOutbox::After(uint64_t sequence, size_t count) const {
    const std::lock_guard lock(mutex_);
    std::vector<Line> out;
    auto first = std::upper_bound(lines_.begin(), lines_.end(), sequence,
                                  [](uint64_t s, const Line& line) { return s < line.sequence; });
    for (; first != lines_.end() && out.size() < count; ++first) out.push_back(*first);
    return out;
}

bool AnalyticsOutbox::WaitForLineAfter(uint64_t sequence, std::stop_token stop) const {
    std::unique_lock lock(mutex_);
    return appended_.wait(lock, stop, [&] { return !lines_.empty() && lines_.back().sequence > sequence; });
}

uint64_t AnalyticsOutbox::lastSequence() const {
    const std::lock_guard lock(mutex_);
    return nextSequence_ - 1;
}

size_t AnalyticsOutbox::size() const {
    const std::lock_guard lock(mutex_);
    return lines_.size();
}
