#include "platform/storage/FolderSync.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

// A failure here loses nothing, so it is ignored.
void FolderSync::AfterChange(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
