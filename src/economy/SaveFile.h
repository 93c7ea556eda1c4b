#pragma once

#include "economy/SaveState.h"

#include <string>

namespace SaveManger {

// The save file on disk, read and written whole.
struct SaveFile {
    enum class Status {
        Read,       // parsed into state
        Missing,    // no file
        KeptAside,  // unreadable or not a save; moved aside under a new name (logged)
        Stuck,      // unreadable and could not be moved aside (logged): nothing may replace it
    };
    struct Contents {
        Status status;
        SaveState state;  // a fresh record unless status is Read
    };

    // The persistent data folder followed by "/Save.txt", built anew on every call.
    static std::string Path();
    static Contents Read(const std::string& path);
    // Replaces the whole file or, when the write fails (logged), leaves the old one as it was.
    static bool Write(const std::string& path, const SaveState& state);
};

}  // namespace SaveManger
