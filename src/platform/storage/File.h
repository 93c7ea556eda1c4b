#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Whole-file access. Failures are logged with the path and the reason.
struct File {
    using RenameHook = std::function<bool(const std::string& from, const std::string& to)>;

    static bool Exists(const std::string& path);
    // nullopt when the file is missing (not logged) or cannot be read (logged).
    static std::optional<std::string> ReadAllText(const std::string& path);

    // Atomic: the target holds either its old content or the new one, even
    // when the game dies halfway. The parent folder must exist.
    static bool WriteAllText(const std::string& path, const std::string& text);
    static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes);

    // True when the file is gone afterwards, including when there was none.
    static bool Delete(const std::string& path);
    // Refuses to replace an existing `to`.
    static bool Move(const std::string& from, const std::string& to);

    // Renames a bad file to `path.corrupt-YYYYMMDD-HHMMSS` (plus "-N" when
    // taken) so nothing overwrites it, logging `reason`. Returns the new path.
    static std::optional<std::string> KeepAside(const std::string& path, const std::string& reason);

    // Replaces the final rename of an atomic write; an empty hook restores rename(2).
    static void SetRenameHookForTests(RenameHook hook);
};
