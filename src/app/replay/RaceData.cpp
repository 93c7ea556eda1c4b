/*
 * Describes a run's starting data in two ways: hashes of the shipped files, and the bare names of
 * the progress files. Folder paths are stripped from both, so neither depends on where the data is
 * kept.
 */
#include "app/replay/RaceData.h"

#include "economy/CarCatalog.h"
#include "economy/SaveFile.h"
#include "platform/app/Application.h"
#include "platform/storage/File.h"
#include "race/GhostRun.h"
#include "race/GameConstants.h"
#include "scenes/level/LevelLoader.h"

#include <filesystem>

namespace {

// A file's name and bytes, or that it could not be read: data that differs in either hashes apart.
uint64_t Hash(const std::string& path, uint64_t hash) {
    const File::ReadResult read = File::Read(path);
    // The incoming hash seeds this one, which lets calls be chained over several files. Without a
    // slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path is used.
    hash = RecordingHash(path.substr(path.find_last_of('/') + 1), hash);
    // The prefix keeps an empty file, hashed as "read:", apart from one that could not be read.
    return RecordingHash(read.status == File::ReadResult::Status::Read ? "read:" + read.text : "unread", hash);
}

}  // namespace

namespace RaceData {

std::vector<InputRecording::Fingerprint> Fingerprints() {
    uint64_t levels = RecordingHash("");
    for (int level = 1; level <= kLevelCount; ++level) levels = Hash(LevelLoader::PathOf(level), levels);
    return {{"levels", levels},
            {"cars", Hash(CarCatalog::DefaultPath(), RecordingHash(""))},
            {"config", Hash(Application::dataPath() + "/config.json", RecordingHash(""))}};
}

std::vector<std::string> StartFiles() {
    const auto name = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
    std::vector<std::string> files = {name(SaveManger::SaveFile::Path()), "prefs.json"};
    for (int level = 1; level <= kLevelCount; ++level) files.push_back(name(GhostRun::PathFor(level)));
    return files;
}

}  // namespace RaceData
