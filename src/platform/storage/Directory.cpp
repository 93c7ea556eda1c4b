/*
 * Creates folders and tests for them through std::filesystem, using error codes instead of
 * exceptions; creation logs its failures.
 */
#include "platform/storage/Directory.h"

#include "platform/log/Debug.h"

#include <filesystem>
#include <system_error>

bool Directory::CreateDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        Debug::LogError("cannot create folder " + path + ": " + error.message());
        return false;
    }
    if (!Exists(path)) {
        Debug::LogError("cannot create folder " + path + ": a file of that name is in the way");
        return false;
    }
    return true;
}

bool Directory::Exists(const std::string& path) {
    std::error_code error;
    // A path that cannot be examined gives false, the same as one that is absent.
    return std::filesystem::is_directory(path, error);
}
