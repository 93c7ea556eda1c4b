/*
 * Writes 16-bit stereo samples behind a 44-byte WAV header. Create puts the header down with a
 * data size of zero, Write appends samples and counts their bytes, and Close goes back to fill in
 * the sizes. A failed write is remembered: later writes are refused, and Close returns false even
 * if the file itself closes well.
 */
#include "platform/audio/WavFile.h"

#include <unistd.h>

#include <array>
#include <cstring>

namespace {
constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

// Lowest byte first, as the format asks, whatever the machine's own order: 48000 is stored as 80
// BB 00 00.
void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

std::array<uint8_t, 44> Header(int sampleRate, uint32_t dataBytes) {
    std::array<uint8_t, 44> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // This size leaves out the 8 bytes up to and including itself, so 36 of the header's 44 count.
    Put32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    Put32(h.data() + 16, 16);
    Put16(h.data() + 20, 1);  // plain samples
    Put16(h.data() + 22, kChannels);
    Put32(h.data() + 24, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 48000 frames of 4 bytes make 192000.
    Put32(h.data() + 28, static_cast<uint32_t>(sampleRate * kChannels * kBytesPerSample));
    Put16(h.data() + 32, kChannels * kBytesPerSample);
    Put16(h.data() + 34, 8 * kBytesPerSample);
    std::memcpy(h.data() + 36, "data", 4);
    Put32(h.data() + 40, dataBytes);
    return h;
}
}  // namespace

WavFile WavFile::Create(const std::string& path, int sampleRate) {
    WavFile wav;
    wav.sampleRate_ = sampleRate;
    wav.file_ = OpenedFile::Open(path, OpenedFile::Access::Replace);
    if (!wav.file_) {
        wav.reason_ = path + ": " + wav.file_.reason();
        return wav;
    }
    const auto header = Header(sampleRate, 0);
    if (!wav.file_.Write(header.data(), header.size())) wav.failed_ = true;
    return wav;
}

bool WavFile::Write(const int16_t* interleaved, int frames) {
    if (!file_ || failed_) return false;
    // The file's samples are little-endian, as is every machine the game is built for.
    const size_t bytes = static_cast<size_t>(frames) * kChannels * kBytesPerSample;
    if (!file_.Write(interleaved, bytes)) {
        failed_ = true;
        reason_ = file_.reason();
        return false;
    }
    dataBytes_ += bytes;
    return true;
}

bool WavFile::Close() {
    if (!file_) return false;
    // A WAV file counts its bytes in 32 bits; a longer run keeps the largest count it can say.
    const uint32_t counted = dataBytes_ > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<uint32_t>(dataBytes_);
    const auto header = Header(sampleRate_, counted);
    // Writes at offset 0 over the first header and leaves the samples after it untouched; a short
    // write counts as a failure.
    if (::pwrite(file_.descriptor(), header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) {
        failed_ = true;
        reason_ = "cannot write the header";
    }
    // Closed even when the header failed, so the descriptor is not left open.
    const bool closed = file_.Close();
    return closed && !failed_;
}
