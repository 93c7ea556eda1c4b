#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A regular file opened without trusting what stands at its path: a pipe, a device or a folder
// is refused at once instead of blocking the game, and nothing is ever written through a
// symbolic link. Every file the game reads or writes is opened this way. Closed when destroyed.
class OpenedFile {
public:
    enum class Access {
        Read,       // follows links: reading through one writes nowhere
        Append,     // creates the file when missing; refuses a link
        CreateNew,  // only where nothing stands, so not even a link planted there is followed
        Replace,    // a new file in place of what stands there (a link is removed, never followed)
    };
    enum class Status {
        Opened,
        Missing,     // nothing at the path (Read only)
        Link,        // a symbolic link, refused for writing
        NotRegular,  // a folder, a pipe, a device...
        Taken,       // something already stands there (CreateNew)
        Failed,      // any other reason, in reason()
    };

    // Never blocks, whatever stands at `path`; the descriptor is back to blocking once it is
    // known to be a regular file.
    static OpenedFile Open(const std::string& path, Access access);

    OpenedFile() = default;
    OpenedFile(OpenedFile&& other) noexcept;
    OpenedFile& operator=(OpenedFile&& other) noexcept;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile();

    explicit operator bool() const { return descriptor_ >= 0; }
    Status status() const { return status_; }
    // Why it was not opened, or why the last call failed, in a person's words.
    const std::string& reason() const { return reason_; }
    int descriptor() const { return descriptor_; }

    // The file's size now; -1 when it cannot be told.
    int64_t Size();
    // All of it or false.
    bool Write(const void* data, size_t size);
    // Up to `size` bytes; the count read (0 at the end), -1 on failure.
    int64_t ReadSome(void* data, size_t size);
    bool Sync();
    // False when the last writes may not have reached the file.
    bool Close();

private:
    OpenedFile(Status status, std::string reason) : status_(status), reason_(std::move(reason)) {}
    bool Fail(int error);

    int descriptor_ = -1;
    Status status_ = Status::Failed;
    std::string reason_ = "not opened";
};
