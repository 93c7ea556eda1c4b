#pragma once

#include <memory>
#include <string>

class SoundFeed;

// The machine's own sound output, pulling the mix from a feed on its audio thread.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // The default device playing `feed` (which must outlive it), or null with why in `error`.
    static std::unique_ptr<SoundDevice> OpenDefault(SoundFeed& feed, std::string& error);
};
