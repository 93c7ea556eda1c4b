#pragma once

#include <string>

struct Directory {
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::string& path);
    static bool Exists(const std::string& path);
};
