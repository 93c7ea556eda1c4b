#pragma once

#include "platform/input/InputRecording.h"

#include <string>

struct LaunchOptions;

// `--record FILE`: what a run starts from, then everything it takes in frame by frame, written
// to FILE when the run ends.
class RunRecorder {
public:
    // Before the run opens its data folder: the seed, the options and data that decide the run,
    // and the save, preferences and best runs as they stand.
    RunRecorder(const LaunchOptions& options, int firstScene);

    // From the next frame on, the input source's events go into the recording too.
    void Start();
    // False, said on stderr, when the file could not be written.
    bool Write() const;

private:
    std::string path_;
    InputRecording recording_;
};
