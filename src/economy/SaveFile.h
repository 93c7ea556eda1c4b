#pragma once

#include "economy/CarModel.h"
#include "economy/SaveState.h"

#include <optional>
#include <string>
#include <vector>

namespace SaveManger {

// The save file on disk, read and written whole.
struct SaveFile {
    enum class Status {
        Read,       // parsed into state
        Missing,    // no file
        KeptAside,  // unreadable or not a save; moved aside under a new name (logged)
        Stuck,      // there but not readable, or not a file, or could not be moved aside (reported):
                    // nothing may replace it
    };
    struct Contents {
        Status status;
        SaveState state;  // a fresh record unless status is Read
        // The file's text when some of its members could not be used: kept aside before a
        // write replaces it, so that a hand edit gone wrong can be undone.
        std::optional<std::string> original = std::nullopt;
    };

    // The persistent data folder followed by "/Save.txt", built anew on every call.
    static std::string Path();
    // Members that are not usable are replaced one by one (see SaveStateJson::Read) and logged,
    // each line once per run.
    static Contents Read(const std::string& path, const SaveState& firstStart = {},
                         const std::vector<CarModel>& models = {});
    // Replaces the whole file or, when the write fails (reported), leaves the old one as it was.
    // With `original` (from Read), a copy of it is kept aside first; without that copy nothing
    // is written.
    static bool Write(const std::string& path, const SaveState& state,
                      const std::optional<std::string>& original = std::nullopt);
};

}  // namespace SaveManger
