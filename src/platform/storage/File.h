#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Whole-file access. Failures are logged with the path and the reason.
struct File {
    using RenameHook = std::function<bool(const std::string& from, const std::string& to)>;

    // What stands at a path. Anything but Missing must not be written over.
    enum class Presence {
        Missing,      // nothing there
        Regular,      // a regular file (after following links)
        NotRegular,   // a folder, a pipe, a device...
        Unreachable,  // stat failed for another reason than absence (permissions, I/O)
    };
    struct ReadResult {
        enum class Status { Read, Missing, NotRegular, Unreachable, TooLarge, Failed };
        Status status = Status::Missing;
        std::string text;    // the content when Read
        std::string reason;  // why not, when neither Read nor Missing
    };
    // No file the game reads needs more; a larger one is damage, not data.
    static constexpr size_t kReadLimit = 8u << 20;

    static Presence Look(const std::string& path, std::string* reason = nullptr);
    // A regular file, after following links.
    static bool Exists(const std::string& path);
    // Reads only a regular file of at most `limit` bytes (a link is followed to it); never
    // blocks on a pipe or a device and never reads past the limit. Nothing is logged.
    static ReadResult Read(const std::string& path, size_t limit = kReadLimit);
    // nullopt when the file is missing (not logged) or cannot be read (logged).
    static std::optional<std::string> ReadAllText(const std::string& path);

    // Atomic: the target holds either its old content or the new one, even
    // when the game dies halfway. The parent folder must exist. A link at the target is
    // replaced, never written through; so is one at the temporary file's name.
    static bool WriteAllText(const std::string& path, const std::string& text);
    static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);

    // Appends `text` to a regular file, made when missing; never through a link, never waiting
    // on a pipe. False with `reason` set otherwise.
    static bool Append(const std::string& path, const std::string& text, std::string& reason);
    // Where a file the game keeps writing to (a log, an outbox) goes: `path` when nothing or a
    // regular file stands there, else "NAME.own.EXT" beside it and `refusal` says why, for the
    // caller to log where it belongs.
    static std::string PathToWrite(const std::string& path, std::string& refusal);

    // True when the file is gone afterwards, including when there was none.
    static bool Delete(const std::string& path);
    // Refuses to replace an existing `to`.
    static bool Move(const std::string& from, const std::string& to);

    // Renames a bad file to `path.corrupt-YYYYMMDD-HHMMSS` (plus "-N" when
    // taken) so nothing overwrites it, logging `reason`. Returns the new path.
    static std::optional<std::string> KeepAside(const std::string& path, const std::string& reason);
    // Writes `text` under the name KeepAside would give, leaving `path` where it is, and logs
    // `reason`. Returns the new path.
    static std::optional<std::string> KeepCopyAside(const std::string& path, const std::string& text,
                                                    const std::string& reason);

    // Removes the temporary files ("NAME.tmp-PID") that writes of processes no longer
    // running left in `folder` when they were killed before their rename (logged).
    static void RemoveStrayTemporaries(const std::string& folder);

    // Replaces the final rename of an atomic write; an empty hook restores rename(2).
    static void SetRenameHookForTests(RenameHook hook);
};
