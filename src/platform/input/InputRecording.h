#pragma once

#include "platform/input/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Everything a run took in from outside, frame by frame, so it can be run again: each input
// event with the frame it came in, the real time each frame was given, the screen it was
// measured against, and what the run started from (seed, options, files, a fingerprint of the
// data). Stored as the compact binary below (see the README's "Replays").
struct InputRecording {
    static constexpr char kMagic[8] = {'R', 'A', 'C', 'E', 'R', 'P', 'L', '\n'};
    static constexpr uint16_t kFormatVersion = 1;
    // A recording is a file the game reads; no more than any other.
    static constexpr size_t kLargestFile = 8u << 20;

    struct Event {
        int64_t frame = 0;
        InputEvent event;
        bool operator==(const Event&) const = default;
    };
    // From `frame` on, each frame was given `seconds` of real time...
    struct FrameTime {
        int64_t frame = 0;
        float seconds = 0.0f;
        bool operator==(const FrameTime&) const = default;
    };
    // ...and the screen measured width x height pixels.
    struct ScreenSize {
        int64_t frame = 0;
        int width = 0;
        int height = 0;
        bool operator==(const ScreenSize&) const = default;
    };
    // A hash of data the run read, by what it covers ("levels", "cars", "config").
    struct Fingerprint {
        std::string name;
        uint64_t value = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    // An option of the run that decides it, as given on the command line ("--platform", "android").
    struct Setting {
        std::string name;
        std::string value;
        bool operator==(const Setting&) const = default;
    };
    // A file the run started from, by its name in the data folder; no content: there was none.
    struct StartFile {
        std::string name;
        std::optional<std::string> content;
        bool operator==(const StartFile&) const = default;
    };

    uint64_t seed = 0;
    std::vector<Fingerprint> fingerprints;
    std::vector<Setting> settings;
    std::vector<StartFile> files;
    // Frames the run lasted; every change below falls within them, in frame order.
    int64_t frames = 0;
    std::vector<FrameTime> frameTimes;
    std::vector<ScreenSize> screenSizes;
    std::vector<Event> events;

    // The seconds of real time frame `frame` was given: the last change at or before it, else
    // the first one (nullopt when there is none).
    std::optional<float> FrameSecondsAt(int64_t frame) const;
    const Fingerprint* FindFingerprint(const std::string& name) const;

    std::string Encode() const;
    // Any bytes: a recording, or nullopt with `error` saying what is wrong with them.
    static std::optional<InputRecording> Decode(const std::string& bytes, std::string& error);

    bool operator==(const InputRecording&) const = default;
};

// 64-bit FNV-1a, what the file's check and the data fingerprints are made of.
uint64_t RecordingHash(const std::string& bytes, uint64_t hash = 0xcbf29ce484222325ull);
