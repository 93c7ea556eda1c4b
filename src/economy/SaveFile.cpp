/*
 * Reads and replaces the save file while keeping content that could not be used. A read gives
 * either a state or a status telling whether the file was missing, was moved aside or is stuck in
 * place. If parts of a save were replaced, its text travels with the state, and passing that text
 * to the write puts a copy aside first. Failures that stop progress from being saved are reported
 * to StorageStatus.
 */
#include "economy/SaveFile.h"

#include "economy/SaveStateJson.h"
#include "platform/app/Application.h"
#include "platform/log/LogOnce.h"
#include "platform/storage/File.h"
#include "platform/storage/StorageStatus.h"

namespace SaveManger {

std::string SaveFile::Path() { return Application::dataFolder() + "/Save.txt"; }

SaveFile::Contents SaveFile::Read(const std::string& path, const SaveState& firstStart,
                                  const std::vector<CarModel>& models) {
    using ReadStatus = File::ReadResult::Status;
    File::ReadResult read = File::Read(path);
    switch (read.status) {
        case ReadStatus::Missing: return {Status::Missing, {}};
        case ReadStatus::Read: break;
        case ReadStatus::TooLarge: {
            // An empty result means the file is still in its place, which makes the status Stuck
            // instead of KeptAside.
            const bool keptAside = File::KeepAside(path, "not a save (" + read.reason + ")").has_value();
            if (!keptAside) StorageStatus::Report(path + " is unusable and cannot be moved aside; progress is not saved");
            return {keptAside ? Status::KeptAside : Status::Stuck, {}};
        }
        default:
            StorageStatus::Report("the save file " + path + " cannot be read (" + read.reason +
                                  "); it is left as it is and progress is not saved");
            return {Status::Stuck, {}};
    }
    SaveStateParse parse = SaveStateJson::Read(read.text, firstStart, models);
    for (const std::string& note : parse.notes) LogOnce::Warning(path + ": " + note);
    if (parse.state) {
        std::optional<std::string> original;
        // A note means the state differs from what the file held, so the text is kept for Write.
        // Without notes no copy is needed.
        if (!parse.notes.empty()) original = std::move(read.text);
        return {Status::Read, std::move(*parse.state), std::move(original)};
    }
    const bool keptAside = File::KeepAside(path, "not a readable save (" + parse.error + ")").has_value();
    if (!keptAside) StorageStatus::Report(path + " is unreadable and cannot be moved aside; progress is not saved");
    return {keptAside ? Status::KeptAside : Status::Stuck, {}};
}

bool SaveFile::Write(const std::string& path, const SaveState& state, const std::optional<std::string>& original) {
    // The copy has to succeed before the file is replaced; if it fails, nothing is written and the
    // old save stays as it was.
    if (original && !File::KeepCopyAside(path, *original, "held members that could not be used")) {
        StorageStatus::Report("the save file " + path + " cannot be kept aside before it is replaced; progress is not saved");
        return false;
    }
    if (File::WriteAllText(path, SaveStateJson::Write(state))) return true;
    StorageStatus::Report("the save file " + path + " cannot be written; progress is not saved");
    return false;
}

}  // namespace SaveManger
