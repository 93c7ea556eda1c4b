/*
 * Keeps one decimal number in a file and decides whether it can be believed. A doubtful mark is
 * set aside and read as 0, since sending events twice is preferred to skipping them.
 */
#include "platform/analytics/DeliveryMark.h"

#include "platform/storage/File.h"

#include <charconv>
#include <optional>

uint64_t DeliveryMark::Read() const {
    const std::optional<std::string> text = File::ReadAllText(path_);
    if (!text) return 0;
    uint64_t sequence = 0;
    const char* end = text->data() + text->size();
    const auto [last, error] = std::from_chars(text->data(), end, sequence);
    // The number must fill the file, apart from one final newline: "42" and "42\n" give 42, while
    // "42 ", "42\n\n" and an empty file count as damage. A number too big for 64 bits arrives here
    // as an error.
    if (error != std::errc() || (last != end && !(last + 1 == end && *last == '\n')) ||
        sequence > AnalyticsOutbox::kLargestSequence) {
        File::KeepAside(path_, "expected the sequence number of the last delivered event; "
                               "delivery starts again from the oldest event kept");
        return 0;
    }
    return sequence;
}

uint64_t DeliveryMark::ReadAgainst(const AnalyticsOutbox& outbox) const {
    const uint64_t sequence = Read();
    const uint64_t newest = outbox.newestLine();
    if (newest == 0 || sequence <= newest) return sequence;
    File::KeepAside(path_, "marks event " + std::to_string(sequence) + " delivered, but the outbox ends at " +
                               std::to_string(newest) + "; delivery starts again from the oldest event kept");
    return 0;
}

bool DeliveryMark::Write(uint64_t sequence) const { return File::WriteAllText(path_, std::to_string(sequence) + "\n"); }
