#pragma once

#include "platform/storage/OpenedFile.h"

#include <cstdint>
#include <string>

// A 16-bit stereo WAV file written as the samples come; its sizes are filled in when it closes.
class WavFile {
public:
    // Null file (see reason) when `path` cannot be written.
    static WavFile Create(const std::string& path, int sampleRate);

    explicit operator bool() const { return static_cast<bool>(file_); }
    const std::string& reason() const { return reason_; }
    bool Write(const int16_t* interleaved, int frames);
    // False when the file may be incomplete.
    bool Close();

private:
    OpenedFile file_;
    std::string reason_;
    int sampleRate_ = 0;
    uint64_t dataBytes_ = 0;
    bool failed_ = false;
};
