// The analytics outbox as an earlier run left it: any text loads as lines with rising numbers in
// range, the file then reads back as the same lines, and the next event is numbered above them all.
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/log/Debug.h"
#include "platform/storage/File.h"

#include "FuzzFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::vector<uint64_t> Sequences(const AnalyticsOutbox& outbox) {
    std::vector<uint64_t> out;
    for (const AnalyticsOutbox::Line& line : outbox.After(0, 1000)) out.push_back(line.sequence);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = FreshFuzzFolder() + "/analytics.jsonl";
    if (!File::WriteAllText(path, std::string(reinterpret_cast<const char*>(data), size))) std::abort();
    constexpr size_t kMaxLines = 20;
    AnalyticsOutbox outbox(path, kMaxLines);
    const std::vector<uint64_t> loaded = Sequences(outbox);
    if (loaded.size() > kMaxLines) std::abort();
    for (size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i] == 0 || loaded[i] > AnalyticsOutbox::kLargestSequence || (i > 0 && loaded[i] <= loaded[i - 1]))
            std::abort();
    if (outbox.newestLine() != (loaded.empty() ? 0 : loaded.back())) std::abort();
    if (Sequences(AnalyticsOutbox(path, kMaxLines)) != loaded) std::abort();

    const uint64_t next = outbox.Append("Start_level1", {{"Start_level1", "Start_level1"}});
    if (next == 0 || (!loaded.empty() && next <= loaded.back())) std::abort();
    const std::vector<uint64_t> after = Sequences(AnalyticsOutbox(path, kMaxLines));
    if (after.empty() || after.back() != next) std::abort();
    return 0;
}
