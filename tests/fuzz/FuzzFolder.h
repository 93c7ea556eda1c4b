#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// A folder of this process's own, emptied for each input and removed at exit, for targets that
// read a file the game finds on disk and may keep aside or rewrite. In memory where the machine
// has such a folder: the game's writes wait for the disk, which would slow fuzzing a
// hundredfold.
inline std::string FreshFuzzFolder() {
    struct Folder {
        std::filesystem::path path =
            (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                       : std::filesystem::temp_directory_path()) /
            ("racer-fuzz-" + std::to_string(::getpid()));
        ~Folder() { std::filesystem::remove_all(path); }
    };
    static const Folder folder;
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directories(folder.path);
    return folder.path.string();
}
