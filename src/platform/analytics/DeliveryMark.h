#pragma once

#include "platform/analytics/AnalyticsOutbox.h"

#include <cstdint>
#include <string>

// How far delivery of the outbox got: the sequence number of the last line the endpoint
// accepted, in a small file beside the outbox. Written atomically after each accepted batch,
// so a crash between a post and this write only sends that batch again.
class DeliveryMark {
public:
    explicit DeliveryMark(std::string path) : path_(std::move(path)) {}

    // 0 when there is no file yet; a damaged file, or one with a number no outbox reaches, is
    // logged, kept aside and read as 0, which sends the outbox again rather than skip any of it.
    uint64_t Read() const;
    // Read, checked against the outbox it marks: beyond the outbox's newest line it would skip
    // lines never delivered, so it is damage too. Past an empty outbox it is kept: it only keeps
    // new numbers from repeating old ones.
    uint64_t ReadAgainst(const AnalyticsOutbox& outbox) const;
    bool Write(uint64_t sequence) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
