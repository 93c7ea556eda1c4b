/*
 * Turns a finished run into the text of an input recording and back, and keeps one such file per
 * level. Save encodes and writes; Load reads, decodes and then compares fingerprints, so a run
 * comes back only when its file was read, its settings parsed and its data matched. The car, its
 * tuning and the finish travel as named text settings, which Encode puts in and Decode takes out
 * again, leaving input.settings empty in memory.
 */
#include "race/GhostRun.h"

#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/log/Debug.h"
#include "platform/storage/File.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Exact text of a float, read back to the same bits.
std::string Exact(float value) {
    // Hexadecimal notation holds a binary float exactly: 1.5 is written as 0x1.8p+0, and strtof
    // gives the same bits back.
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

std::optional<float> ReadFloat(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The parse must end at the last character, so "1.5x" is refused. Empty text needs its own
    // check, because there the end equals the start and would pass. strtof also accepts "inf" and
    // "nan", which are refused here.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int64_t> ReadWhole(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::string GhostRun::PathFor(int level) {
    char name[32];
    // Pads to two digits: level 7 gives /ghost_07.rpl and level 12 gives /ghost_12.rpl.
    std::snprintf(name, sizeof name, "/ghost_%02d.rpl", level);
    return Application::dataFolder() + name;
}

double GhostRun::seconds() const { return static_cast<double>(finishStep) * Time::fixedDeltaTime; }

std::vector<InputRecording::Fingerprint> GhostRun::DataFingerprints(const std::string& levelFile,
                                                                    const std::string& carsFile) {
    const auto hashOf = [](const std::string& path) {
        const File::ReadResult read = File::Read(path);
        // A file that can't be read counts as hash 0, so the list keeps its two entries, level
        // before cars. Load compares the lists entry by entry, so that order matters.
        return read.status == File::ReadResult::Status::Read ? RecordingHash(read.text) : 0;
    };
    return {{"level", hashOf(levelFile)}, {"cars", hashOf(carsFile)}};
}

std::string GhostRun::Encode() const {
    // Works on a copy, so the run's own input is untouched. Settings already in it are replaced,
    // not added to.
    InputRecording out = input;
    out.settings = {{"car", car},
                    {"torque", Exact(torque)},
                    {"topSpeed", Exact(topSpeed)},
                    {"wheelStiffness", Exact(wheelStiffness)},
                    {"finishStep", std::to_string(finishStep)},
                    {"finishProgress", Exact(finishProgress)},
                    {"finishX", Exact(finishPosition.x)},
                    {"finishY", Exact(finishPosition.y)},
                    {"finishZ", Exact(finishPosition.z)}};
    return out.Encode();
}

std::optional<GhostRun> GhostRun::Decode(const std::string& bytes, std::string& error) {
    std::optional<InputRecording> recording = InputRecording::Decode(bytes, error);
    if (!recording) return std::nullopt;
    std::map<std::string, std::string> settings;
    // When a name occurs twice, the later value wins.
    for (const InputRecording::Setting& s : recording->settings) settings[s.name] = s.value;
    GhostRun run;
    const auto number = [&](const char* name, float& into) {
        // Looking up an absent name yields empty text, which ReadFloat refuses, so a missing
        // setting and a malformed one give the same error.
        const std::optional<float> value = ReadFloat(settings[name]);
        if (!value) error = std::string("its ") + name + " is not a number";
        into = value.value_or(0.0f);
        return value.has_value();
    };
    run.car = settings["car"];
    if (run.car.empty()) {
        error = "it names no car";
        return std::nullopt;
    }
    if (!number("torque", run.torque) || !number("topSpeed", run.topSpeed) ||
        !number("wheelStiffness", run.wheelStiffness) || !number("finishProgress", run.finishProgress) ||
        !number("finishX", run.finishPosition.x) || !number("finishY", run.finishPosition.y) ||
        !number("finishZ", run.finishPosition.z))
        return std::nullopt;
    const std::optional<int64_t> step = ReadWhole(settings["finishStep"]);
    // Steps count from 1 and the last frame is allowed: with 500 frames, 1 to 500 pass, while 0
    // and 501 are refused.
    if (!step || *step == 0 || *step > recording->frames) {
        error = "its finishing step is not one of its " + std::to_string(recording->frames) + " steps";
        return std::nullopt;
    }
    run.finishStep = *step;
    // The move comes after the last use of recording->frames in the check and its message.
    run.input = std::move(*recording);
    run.input.settings.clear();
    return run;
}

std::optional<GhostRun> GhostRun::Load(int level, const std::vector<InputRecording::Fingerprint>& data) {
    const std::string path = PathFor(level);
    const File::ReadResult read = File::Read(path, InputRecording::kLargestFile);
    // No file is the ordinary case of a level without a best run, so nothing is logged or set
    // aside.
    if (read.status == File::ReadResult::Status::Missing) return std::nullopt;
    const auto drop = [&path](const std::string& why) {
        File::KeepAside(path, "the best run's ghost is dropped: " + why);
        return std::nullopt;
    };
    if (read.status != File::ReadResult::Status::Read) return drop(read.reason);
    std::string error;
    std::optional<GhostRun> run = Decode(read.text, error);
    if (!run) return drop(error);
    if (run->input.fingerprints != data) return drop("it was driven on other level or car data");
    return run;
}

bool GhostRun::Save(int level) const {
    const std::string text = Encode();
    if (File::WriteAllText(PathFor(level), text)) return true;
    Debug::LogWarning("the best run of level " + std::to_string(level) + " could not be kept for its ghost");
    return false;
}
