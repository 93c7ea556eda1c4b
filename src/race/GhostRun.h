#pragma once

#include "platform/core/Math.h"
#include "platform/input/InputRecording.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The player's best finished run of one level, as its ghost drives it again: the car it drove,
// tuned as it was, and the input it was driven with from GO to the line. Kept in the data folder
// as an input recording whose frames count fixed steps since GO (each entry of frameTimes is one
// frame of the run, read after that many steps, with the game seconds it lasted); the car, its
// tuning and the step in which it crossed the line are its settings.
struct GhostRun {
    std::string car;
    float torque = 0.0f;
    float topSpeed = 0.0f;
    float wheelStiffness = 0.0f;
    // The fixed step since GO in which the car reached the line: the run's time, in steps.
    int64_t finishStep = 0;
    // How far along the route the car was when it reached the line, and where it was.
    float finishProgress = 0.0f;
    Vector3 finishPosition;
    InputRecording input;

    // Data folder file of level `level`'s best run.
    static std::string PathFor(int level);
    // The stored best run of `level`: nullopt when there is none, or when it is damaged or was
    // made with other data than `data` says (then kept aside with a line in the log).
    static std::optional<GhostRun> Load(int level, const std::vector<InputRecording::Fingerprint>& data);
    bool Save(int level) const;

    std::string Encode() const;
    // A stored run, or nullopt with `error` saying what is wrong with it.
    static std::optional<GhostRun> Decode(const std::string& bytes, std::string& error);
    // What decides how a level drives: the level's own file and the car catalogue's.
    static std::vector<InputRecording::Fingerprint> DataFingerprints(const std::string& levelFile,
                                                                    const std::string& carsFile);
    // The game seconds of the run.
    double seconds() const;
};
