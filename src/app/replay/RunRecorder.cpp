/*
 * Builds one InputRecording over the length of a run. The constructor takes the starting state,
 * Start has the input pump add to the same object, and Write encodes the whole. The recorder must
 * therefore be built before the services touch the data folder, started before the first frame and
 * kept until the frames are over.
 */
#include "app/replay/RunRecorder.h"

#include "app/cli/LaunchOptions.h"
#include "app/replay/RaceData.h"
#include "app/replay/RecordedOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/InputPump.h"
#include "platform/storage/File.h"

#include <cstdio>

RunRecorder::RunRecorder(const LaunchOptions& options, int firstScene) : path_(options.record) {
    recording_.seed = options.seed;
    recording_.fingerprints = RaceData::Fingerprints();
    recording_.settings = RecordedOptions::Of(options, firstScene);
    for (const std::string& name : RaceData::StartFiles()) {
        // An entry is added even when there is no content, because the replay refuses a recording
        // that lacks one of these names.
        InputRecording::StartFile file{name, std::nullopt};
        const File::ReadResult read = File::Read(options.dataDir + "/" + name);
        if (read.status == File::ReadResult::Status::Read) file.content = read.text;
        // A file that stands there but cannot be read is recorded as missing: the run itself
        // will say what is wrong with it.
        recording_.files.push_back(std::move(file));
    }
}

void RunRecorder::Start() { Engine::Get().GetSystem<InputPump>().RecordInto(recording_); }

bool RunRecorder::Write() const {
    const std::string bytes = recording_.Encode();
    // The replay reads with this same limit, so a larger recording is given up before the file is
    // touched.
    if (bytes.size() > InputRecording::kLargestFile) {
        std::fprintf(stderr, "racer: --record %s: the run is too long to record (%zu bytes, at most %zu)\n",
                     path_.c_str(), bytes.size(), InputRecording::kLargestFile);
        return false;
    }
    if (File::WriteAllText(path_, bytes)) return true;
    std::fprintf(stderr, "racer: --record %s: cannot write the file\n", path_.c_str());
    return false;
}
