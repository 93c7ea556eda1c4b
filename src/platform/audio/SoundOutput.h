#pragma once

#include "platform/audio/SoundFeed.h"
#include "platform/audio/WavFile.h"
#include "platform/core/EngineSystem.h"

#include <memory>
#include <string>
#include <vector>

class SoundDevice;

// Where the mix goes: the machine's default device, mixed on its audio thread, or a WAV file
// rendered on the frame from the game's own clock, so the same run gives the same bytes. Each
// frame it puts the listener at the main camera and silences the game while it is paused.
class SoundOutput final : public EngineSystem {
public:
    // A machine with no device plays silently: false, with one line in the log.
    static bool OpenDevice();
    // False, with why in `error`, when the file cannot be written.
    static bool OpenFile(const std::string& path, std::string& error);
    // Ends the output open, if any: false when its file may be incomplete (why in `error`).
    static bool Close(std::string& error);

    ~SoundOutput() override;
    int order() const override { return 100; }
    void AfterLateUpdate() override;

    void Send(const SoundCommand& command);
    static SoundOutput* current() { return current_; }

private:
    SoundOutput();
    static void Install(std::unique_ptr<SoundOutput> output);
    bool Finish(std::string& error);

    static inline SoundOutput* current_ = nullptr;
    std::unique_ptr<SoundFeed> feed_;
    std::unique_ptr<SoundDevice> device_;
    WavFile file_;
    bool toFile_ = false;
    double owedFrames_ = 0.0;
    bool paused_ = false;
    std::vector<int16_t> block_;
};
