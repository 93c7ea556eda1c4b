/*
 * Reads, replaces, appends, moves and sets aside whole files. Both whole-file writers go through
 * WriteAtomically, which fills and syncs a temporary file beside the target, renames it into place
 * and then has the folder synced. Move and KeepAside go through RenameNoReplace so that a file
 * already at the new name is not replaced. The process id in each temporary name later lets
 * RemoveStrayTemporaries tell a dead run's leftovers from a write in progress. The rename hook is
 * the one piece of state the functions share.
 */
#include "platform/storage/File.h"

#include "platform/log/Debug.h"
#include "platform/storage/FolderSync.h"
#include "platform/storage/OpenedFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

File::RenameHook& InstalledRenameHook() {
    // Never destroyed: a save may run from another static's destructor at exit.
    static File::RenameHook& hook = *new File::RenameHook;
    return hook;
}

std::string Reason(int error) { return std::generic_category().message(error); }

// 0 on success, else the errno of the failure.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL or ENOSYS means the flag itself is unsupported, so the check below takes over; any
    // other errno, such as EEXIST for a taken name, is the real answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // The file system cannot rename without replacing; check first instead (racy, but only
    // against ourselves).
    struct stat info {};
    // lstat does not follow links, so even a link that leads nowhere counts as a taken name.
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The temporary file of an atomic write, created where nothing stood. Whatever holds its name
// was left there (a run of the same id killed mid-write) or planted: it is removed, never followed.
OpenedFile CreateTemporary(const std::string& temp) {
    OpenedFile file = OpenedFile::Open(temp, OpenedFile::Access::CreateNew);
    if (file.status() != OpenedFile::Status::Taken) return file;
    Debug::LogWarning("removed " + temp + ", which stood where a write puts its temporary file");
    return OpenedFile::Open(temp, OpenedFile::Access::Replace);
}

bool WriteAtomically(const std::string& path, const uint8_t* data, size_t size) {
    // The temporary sits in the target's own folder, because rename cannot cross file systems. For
    // process 4321, save.json is written as save.json.tmp-4321, the form RemoveStrayTemporaries
    // parses.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    const auto fail = [&](const std::string& reason) {
        ::unlink(temp.c_str());
        Debug::LogError("cannot write " + path + ": " + reason);
        return false;
    };

    OpenedFile file = CreateTemporary(temp);
    if (!file) {
        // What stands at the temporary name now is not ours to remove.
        Debug::LogError("cannot write " + path + ": cannot create " + temp + ": " + file.reason());
        return false;
    }
    // The order matters: the bytes are synced before the rename, so that after a power cut the
    // target's name does not point at content that was lost. The first step to fail skips the
    // rest, and the target keeps its old content.
    if (!file.Write(data, size) || !file.Sync() || !file.Close()) return fail(file.reason());

    if (const File::RenameHook& hook = InstalledRenameHook()) {
        if (!hook(temp, path)) return fail("rename failed");
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Reason(errno) is worked out before fail runs, since the unlink inside fail may change
        // errno.
        return fail("rename: " + Reason(errno));
    }
    FolderSync::AfterChange(path);
    return true;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // The stamp needs 16 bytes: eight digits, a hyphen, six digits and the closing null.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

File::Presence File::Look(const std::string& path, std::string* reason) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // Only ENOENT counts as absence. A path that runs through a regular file fails with
        // ENOTDIR and comes back Unreachable, so a caller does not take it for a free place to
        // write.
        if (errno == ENOENT) return Presence::Missing;
        if (reason) *reason = Reason(errno);
        return Presence::Unreachable;
    }
    if (S_ISREG(info.st_mode)) return Presence::Regular;
    if (reason) *reason = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    return Presence::NotRegular;
}

bool File::Exists(const std::string& path) { return Look(path) == Presence::Regular; }

File::ReadResult File::Read(const std::string& path, size_t limit) {
    using Status = ReadResult::Status;
    ReadResult result;
    OpenedFile file = OpenedFile::Open(path, OpenedFile::Access::Read);
    // Missing returns at once with the default status and no reason. The other failures only
    // choose a status here and leave through the fail call below, which adds the reason.
    switch (file.status()) {
        case OpenedFile::Status::Opened: break;
        case OpenedFile::Status::Missing: return result;
        case OpenedFile::Status::NotRegular: result.status = Status::NotRegular; break;
        default: result.status = Status::Unreachable; break;
    }
    const auto fail = [&](Status status, std::string reason) {
        result.status = status;
        result.reason = std::move(reason);
        result.text.clear();
        return result;
    };
    if (!file) return fail(result.status, file.reason());
    const int64_t size = file.Size();
    if (size < 0) return fail(Status::Unreachable, file.reason());
    const auto tooLarge = [&] { return fail(Status::TooLarge, "larger than " + std::to_string(limit) + " bytes"); };
    // Checked before reserve, so an oversized file is turned down without claiming memory for it.
    // A file of exactly limit bytes passes.
    if (static_cast<uint64_t>(size) > limit) return tooLarge();
    result.text.reserve(static_cast<size_t>(size));
    char buffer[64 * 1024];
    for (;;) {
        const int64_t count = file.ReadSome(buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) return fail(Status::Failed, file.reason());
        // The file may grow while it is read.
        if (result.text.size() + static_cast<size_t>(count) > limit) return tooLarge();
        result.text.append(buffer, static_cast<size_t>(count));
    }
    result.status = Status::Read;
    return result;
}

std::optional<std::string> File::ReadAllText(const std::string& path) {
    ReadResult read = Read(path);
    if (read.status == ReadResult::Status::Read) return std::move(read.text);
    if (read.status != ReadResult::Status::Missing) Debug::LogError("cannot read " + path + ": " + read.reason);
    return std::nullopt;
}

bool File::WriteAllText(const std::string& path, const std::string& text) {
    return WriteAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteAtomically(path, bytes.data(), bytes.size());
}

bool File::Append(const std::string& path, const std::string& text, std::string& reason) {
    OpenedFile file = OpenedFile::Open(path, OpenedFile::Access::Append);
    // Close is part of the test because a write error may surface only there. No Sync is asked
    // for, unlike in WriteAtomically.
    if (file && file.Write(text.data(), text.size()) && file.Close()) return true;
    reason = file.reason();
    return false;
}

std::string File::PathToWrite(const std::string& path, std::string& refusal) {
    struct stat info {};
    // lstat looks at the link itself, so a link to a regular file is refused too. When lstat
    // fails, for whatever reason, path is returned and refusal stays untouched.
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return path;
    const std::filesystem::path name(path);
    // logs/run.log becomes logs/run.own.log, and a name without an extension, such as outbox,
    // becomes outbox.own.
    const std::string own = (name.parent_path() / (name.stem().string() + ".own" + name.extension().string())).string();
    const char* what = S_ISLNK(info.st_mode)  ? "a symbolic link, which the game does not write through"
                       : S_ISDIR(info.st_mode) ? "a folder, not a file"
                                               : "not a regular file (a pipe, a device or a socket)";
    refusal = path + " is " + std::string(what) + "; writing " + own + " beside it instead";
    return own;
}

bool File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Debug::LogError("cannot delete " + path + ": " + Reason(errno));
    return false;
}

bool File::Move(const std::string& from, const std::string& to) {
    const int error = RenameNoReplace(from, to);
    if (error == 0) return true;
    Debug::LogError("cannot move " + from + " to " + to + ": " + Reason(error));
    return false;
}

std::optional<std::string> File::KeepAside(const std::string& path, const std::string& reason) {
    const std::string base = path + ".corrupt-" + LocalTimestamp();
    std::string target = base;
    // The first try uses the bare stamp, the next ones add -2, -3 and so on, needed when the same
    // path is set aside twice within one second. Only EEXIST earns another try, and once -1000 is
    // found taken the loop gives up.
    for (int counter = 2;; ++counter) {
        const int error = RenameNoReplace(path, target);
        if (error == 0) break;
        if (error != EEXIST || counter > 1000) {
            Debug::LogError(path + ": " + reason + "; could not keep it aside as " + target + ": " + Reason(error));
            return std::nullopt;
        }
        target = base + "-" + std::to_string(counter);
    }
    Debug::LogError(path + ": " + reason + "; kept aside as " + target);
    return target;
}

std::optional<std::string> File::KeepCopyAside(const std::string& path, const std::string& text,
                                               const std::string& reason) {
    const std::string base = path + ".corrupt-" + LocalTimestamp();
    std::string target = base;
    for (int counter = 2;; ++counter) {
        OpenedFile file = OpenedFile::Open(target, OpenedFile::Access::CreateNew);
        if (file) {
            if (file.Write(text.data(), text.size()) && file.Sync() && file.Close()) break;
            ::unlink(target.c_str());
        }
        if (file.status() != OpenedFile::Status::Taken || counter > 1000) {
            Debug::LogError(path + ": " + reason + "; could not keep a copy as " + target + ": " + file.reason());
            return std::nullopt;
        }
        target = base + "-" + std::to_string(counter);
    }
    FolderSync::AfterChange(target);
    Debug::LogWarning(path + ": " + reason + "; a copy is kept as " + target);
    return target;
}

void File::RemoveStrayTemporaries(const std::string& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // The last marker counts, so a name like a.tmp-1.tmp-22 yields 22. A name that starts with
        // the marker has no target in front of it and is passed over.
        const size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        const char* digits = name.c_str() + mark + 5;
        const char* end = name.c_str() + name.size();
        pid_t pid = 0;
        const auto [parsed, parseError] = std::from_chars(digits, end, pid);
        // The rest of the name must be a number to its very end, so save.tmp-12x is left alone.
        // Zero and negative values are dropped because kill would take them as process groups.
        if (parseError != std::errc() || parsed != end || pid <= 0) continue;
        // A writer still running owns its file; our own id is a dead run's that had it before.
        if (pid != ::getpid() && (::kill(pid, 0) == 0 || errno != ESRCH)) continue;
        std::error_code kind;
        if (!entry.is_regular_file(kind)) continue;
        if (::unlink(entry.path().c_str()) == 0)
            Debug::LogWarning("removed " + entry.path().string() + ", left by a run that stopped in mid-write");
    }
}

void File::SetRenameHookForTests(RenameHook hook) { InstalledRenameHook() = std::move(hook); }
