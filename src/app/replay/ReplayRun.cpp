/*
 * Plays a recorded run back and turns the outcome into an exit code. RunReplay decodes the file,
 * compares the race data, lays the recorded seed and options over a copy of the launch options and
 * puts the start files in place, in that order, so the data folder is untouched until the other
 * checks have passed. GameRun is built only after that, because its services open the preferences
 * from that folder. A stage that fails gives a reason, which Refuse prints.
 */
#include "app/replay/ReplayRun.h"

#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/RaceWatch.h"
#include "app/cli/LaunchOptions.h"
#include "app/replay/RaceData.h"
#include "app/replay/RecordedOptions.h"
#include "app/run/GameRun.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputPump.h"
#include "platform/input/ReplayInput.h"
#include "platform/storage/Directory.h"
#include "platform/storage/File.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace {

// On nullopt the reason is in `why`; Decode is handed the same string for a file that can be read
// but not understood.
std::optional<InputRecording> Read(const std::string& path, std::string& why) {
    // The limit is the one RunRecorder::Write holds its output to, so both ends agree on the
    // largest recording.
    const File::ReadResult read = File::Read(path, InputRecording::kLargestFile);
    switch (read.status) {
        case File::ReadResult::Status::Read: break;
        case File::ReadResult::Status::Missing: why = "there is no such file"; return std::nullopt;
        default: why = read.reason; return std::nullopt;
    }
    return InputRecording::Decode(read.text, why);
}

// The data here against the data the recording was made with.
std::optional<std::string> OtherData(const InputRecording& recording) {
    // Goes by the fingerprints this build computes, so one that only the recording has is passed
    // over. The first difference ends the check.
    for (const InputRecording::Fingerprint& here : RaceData::Fingerprints()) {
        const InputRecording::Fingerprint* there = recording.FindFingerprint(here.name);
        if (!there) return "it does not say which " + here.name + " it was made with";
        if (there->value != here.value)
            return "it was made with other " + here.name + " than these (" + Application::dataPath() +
                   "), which would give another race";
    }
    return std::nullopt;
}

// The data folder as the recorded run found it. A player's file that a recorded one replaces is
// kept beside it first.
std::optional<std::string> PutStartFiles(const InputRecording& recording, const std::string& folder) {
    if (!Directory::Exists(folder) && !Directory::CreateDirectory(folder)) return "the data folder " + folder + " cannot be made";
    // Uses the same name list as RunRecorder's constructor, so each file it looked at is restored
    // or found equal.
    for (const std::string& name : RaceData::StartFiles()) {
        const auto recorded = std::find_if(recording.files.begin(), recording.files.end(),
                                           [&](const InputRecording::StartFile& f) { return f.name == name; });
        // A file that was missing at the recorded start still has an entry, one without content.
        // No entry at all means the start is unknown, which is refused.
        if (recorded == recording.files.end()) return "it does not hold the " + name + " it started from";
        const std::string path = folder + "/" + name;
        const File::ReadResult standing = File::Read(path);
        // Equal means the same bytes, or missing both then and now. A file that stands here but
        // cannot be read matches neither, so it is moved aside below.
        const bool same = recorded->content ? standing.status == File::ReadResult::Status::Read && standing.text == *recorded->content
                                            : standing.status == File::ReadResult::Status::Missing;
        if (same) continue;
        if (standing.status != File::ReadResult::Status::Missing) {
            std::string aside = path + ".before-replay";
            // Takes the first free name, so files kept by earlier replays are not overwritten:
            // with prefs.json.before-replay already there, the next is prefs.json.before-replay-2,
            // then -3.
            for (int n = 2; File::Look(aside) != File::Presence::Missing; ++n) aside = path + ".before-replay-" + std::to_string(n);
            if (!File::Move(path, aside)) return path + " cannot be kept aside to put the recorded one in its place";
            std::printf("racer: %s kept as %s while the replay plays from the recorded one\n", path.c_str(), aside.c_str());
        }
        // Without recorded content nothing is written: the move above has already left the file
        // missing, as the recorded run found it.
        if (recorded->content && !File::WriteAllText(path, *recorded->content)) return path + " cannot be written";
    }
    return std::nullopt;
}

// Returns the exit code, so a caller can report and leave in one statement.
int Refuse(const LaunchOptions& options, const std::string& why) {
    std::fprintf(stderr, "racer: --replay %s: cannot be played: %s\n", options.replay.c_str(), why.c_str());
    return 1;
}

}  // namespace

int RunReplay(const LaunchOptions& options) {
    std::string why;
    std::optional<InputRecording> recording = Read(options.replay, why);
    if (!recording) return Refuse(options, why);
    if (const auto other = OtherData(*recording)) return Refuse(options, *other);
    // The copy carries the recorded values into the run; `options` stays as given, for the
    // messages and the results path.
    LaunchOptions replayed = options;
    // Must be set before GameRun is built, as GameServices seeds the randomness from it in its
    // constructor.
    replayed.seed = recording->seed;
    if (const auto refused = RecordedOptions::Apply(recording->settings, replayed)) return Refuse(options, *refused);
    if (const auto unplaced = PutStartFiles(*recording, replayed.dataDir)) return Refuse(options, *unplaced);

    GameRun run(replayed);
    if (!run.opened()) return 1;
    run.ShowGame();
    InputPump& pump = Engine::Get().GetSystem<InputPump>();
    // Taken after ShowGame, which installs the scripted input when no one plays. That one is
    // dropped below so its events cannot mix with the recorded ones; a window's own source is
    // handed on to ReplayInput.
    std::unique_ptr<IInputSource> window = pump.TakeSource();
    if (replayed.headless || replayed.offscreen) window.reset();
    pump.SetSource(std::make_unique<ReplayInput>(*recording, std::move(window)));
    const auto report = std::make_shared<AutoplayReport>();
    // Installed before the first frame so that the watch sees the races from their start; it
    // shares `report` with the printing below.
    RaceWatch& watch = RaceWatch::Install(report);
    if (const int exitCode = run.Replay(run.FirstScene(), *recording)) return exitCode;
    watch.EndRun();

    AutoplayReport::PrintRaces(*report, std::cout);
    // Quitting early leaves the engine's frame count short: 1200 of 3000 frames played gives exit
    // code 1, though the races so far are still reported.
    const bool whole = Time::frameCount >= recording->frames;
    std::printf("replay: %s: %lld of %lld frames played (seed %llu)\n", options.replay.c_str(),
                static_cast<long long>(std::min(Time::frameCount, recording->frames)),
                static_cast<long long>(recording->frames), static_cast<unsigned long long>(recording->seed));
    // No results file asked for counts as written.
    const bool written = options.resultsJson.empty() ||
                         AutoplayReport::WriteResultsJson(*report, recording->seed, options.resultsJson);
    // Called on its own line rather than inside the condition below, so its saves happen even when
    // the replay was cut short or the results could not be written.
    const GameRun::Ending ending = run.Finish();
    return whole && written && ending.pictured && ending.stored && ending.sounded && ending.recorded ? 0 : 1;
}
