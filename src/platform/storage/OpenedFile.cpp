/*
 * Opens a file by descriptor for reading, appending or writing anew, and reports failure as a
 * status with a readable reason instead of throwing. Open accepts regular files only and returns
 * an object that owns the descriptor; the reads, writes and Sync then work on it until Close or
 * the destructor gives it up. A failed call leaves its cause in reason_.
 */
#include "platform/storage/OpenedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kLink = "a symbolic link, which the game does not write through";
constexpr const char* kFolder = "a folder, not a file";
constexpr const char* kSpecial = "not a regular file (a pipe, a device or a socket)";

std::string Reason(int error) { return std::generic_category().message(error); }

int FlagsFor(OpenedFile::Access access) {
    // Non-blocking so that a pipe without a writer (or reader) cannot hold the game up; the
    // file is checked to be regular before it is used.
    constexpr int kAlways = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (access) {
        // Reading follows symbolic links; the writing modes refuse one as the last part of the
        // path through O_NOFOLLOW.
        case OpenedFile::Access::Read: return kAlways | O_RDONLY;
        case OpenedFile::Access::Append: return kAlways | O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW;
        case OpenedFile::Access::CreateNew:
        // O_EXCL makes the open fail if anything has the name. Replace has unlinked the old file
        // by then, so it too writes a new one.
        case OpenedFile::Access::Replace: return kAlways | O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    }
    return kAlways | O_RDONLY;
}

}  // namespace

OpenedFile OpenedFile::Open(const std::string& path, Access access) {
    // ENOENT is fine here: there was nothing to replace.
    if (access == Access::Replace && ::unlink(path.c_str()) != 0 && errno != ENOENT)
        return errno == EISDIR ? OpenedFile(Status::NotRegular, kFolder) : OpenedFile(Status::Failed, Reason(errno));
    const int descriptor = ::open(path.c_str(), FlagsFor(access), 0644);
    if (descriptor < 0) {
        // Saved at once, because lstat below may overwrite errno.
        const int error = errno;
        struct stat info {};
        switch (error) {
            case ENOENT: return {Status::Missing, Reason(error)};
            case EEXIST: return {Status::Taken, "already there"};
            case EISDIR: return {Status::NotRegular, kFolder};
            // A pipe that nobody reads, or a socket, refused for writing.
            case ENXIO: return {Status::NotRegular, kSpecial};
            case ELOOP:
                // ELOOP can also come from a loop of links among the folders, so lstat checks that
                // the last part itself is a link.
                if (access != Access::Read && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
                    return {Status::Link, kLink};
                break;
            default: break;
        }
        return {Status::Failed, Reason(error)};
    }
    // From here `file` owns the descriptor, so each early return closes it.
    OpenedFile file(Status::Opened, {});
    file.descriptor_ = descriptor;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        file.Fail(errno);
        return {Status::Failed, file.reason_};
    }
    if (!S_ISREG(info.st_mode)) return {Status::NotRegular, S_ISDIR(info.st_mode) ? kFolder : kSpecial};
    // Non-blocking mode was only for the open; reads and writes should wait as usual.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        file.Fail(errno);
        return {Status::Failed, file.reason_};
    }
    return file;
}

// The source is left with -1, so its destructor closes nothing.
OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), status_(other.status_), reason_(std::move(other.reason_)) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        status_ = other.status_;
        reason_ = std::move(other.reason_);
    }
    return *this;
}

OpenedFile::~OpenedFile() { Close(); }

// Returns false so that a call can end in `|| Fail(errno)`.
bool OpenedFile::Fail(int error) {
    reason_ = Reason(error);
    return false;
}

int64_t OpenedFile::Size() {
    struct stat info {};
    if (::fstat(descriptor_, &info) == 0) return info.st_size;
    Fail(errno);
    return -1;
}

bool OpenedFile::Write(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // write may take fewer bytes than asked: if 60 of 100 go out, the next round sends the other
    // 40. An interrupted call is repeated.
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Returns 0 at the end of the file and -1 on failure; a count below `size` is not an error.
int64_t OpenedFile::ReadSome(void* data, size_t size) {
    for (;;) {
        const ssize_t count = ::read(descriptor_, data, size);
        if (count >= 0) return count;
        if (errno != EINTR) {
            Fail(errno);
            return -1;
        }
    }
}

bool OpenedFile::Sync() { return ::fsync(descriptor_) == 0 || Fail(errno); }

bool OpenedFile::Close() {
    if (descriptor_ < 0) return true;
    // Cleared before closing, so a failed close is not tried again on a number that may since
    // belong to another file. The destructor drops the result, so a writer that must know calls
    // Close itself.
    const int descriptor = std::exchange(descriptor_, -1);
    return ::close(descriptor) == 0 || Fail(errno);
}
