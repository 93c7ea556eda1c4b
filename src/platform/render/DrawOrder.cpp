/*
 * Counts up from 0 in one shared atomic, so concurrent callers still get distinct numbers.
 */
#include "platform/render/DrawOrder.h"

#include <atomic>

std::uint64_t NextDrawOrder() {
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
