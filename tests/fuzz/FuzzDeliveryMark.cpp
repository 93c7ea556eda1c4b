// The analytics delivery mark: any text reads as a number some outbox can reach, checked against
// an outbox it never points past, and a mark written reads back as written.
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/DeliveryMark.h"
#include "platform/log/Debug.h"
#include "platform/storage/File.h"

#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = FreshFuzzFolder();
    const DeliveryMark mark(folder + "/analytics.jsonl.delivered");
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!File::WriteAllText(mark.path(), text)) std::abort();
    const uint64_t read = mark.Read();
    if (read > AnalyticsOutbox::kLargestSequence) std::abort();

    AnalyticsOutbox outbox(folder + "/analytics.jsonl", 100);
    for (int i = 0; i < 3; ++i)
        if (outbox.Append("Start_level1", {}) == 0) std::abort();
    if (!File::WriteAllText(mark.path(), text)) std::abort();
    if (mark.ReadAgainst(outbox) > outbox.newestLine()) std::abort();

    if (!mark.Write(read) || DeliveryMark(mark.path()).Read() != read) std::abort();
    return 0;
}
