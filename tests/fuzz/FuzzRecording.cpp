// A replay's recording: any bytes are either refused with a reason or read as a recording whose
// every change falls within its frames, in order, and which writes out to bytes that read back as it.
#include "platform/input/InputRecording.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
template <class List>
bool InFrameOrder(const List& list, int64_t frames) {
    int64_t previous = 0;
    for (const auto& item : list) {
        if (item.frame < previous || item.frame > frames) return false;
        previous = item.frame;
    }
    return true;
}

void Check(const std::string& bytes) {
    std::string error;
    const auto recording = InputRecording::Decode(bytes, error);
    if (!recording) {
        if (error.empty()) std::abort();
        return;
    }
    if (!InFrameOrder(recording->events, recording->frames) || !InFrameOrder(recording->frameTimes, recording->frames) ||
        !InFrameOrder(recording->screenSizes, recording->frames))
        std::abort();
    std::string again;
    const auto reread = InputRecording::Decode(recording->Encode(), again);
    if (!reread || !(*reread == *recording)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    // Sealed with its check too, so the fields behind it are reached.
    std::string sealed = bytes;
    const uint64_t hash = RecordingHash(bytes);
    for (int i = 0; i < 8; ++i) sealed.push_back(static_cast<char>(hash >> (8 * i) & 0xff));
    Check(sealed);
    return 0;
}
