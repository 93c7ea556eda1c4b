#pragma once

#include <string>

// Small typed key → value store (int, float or string per key), kept in memory
// and written as one JSON file. Keys are case-sensitive; reading a key as
// another type than it holds gives the default, except that a whole float, or a
// string holding only a whole number, reads as an int and an int as a float.
// Main thread only.
//
// What the file cannot hold (NaN, infinities, text or keys that are not UTF-8)
// is refused with a logged error. Without Open the values live in memory only.
struct Preferences {
    // Loads `path`; a missing file is an empty store. A value the store cannot
    // hold, or whose text is damaged, leaves out its key alone (logged), and the
    // first save keeps a copy of the file aside before replacing it. A file that
    // does not open a JSON object, or
    // too large, is kept aside under a new name (logged) and the store starts
    // empty; one that is not a regular file or cannot be read is left alone and
    // nothing is saved over it (reported to StorageStatus).
    // Saves and closes any store opened before.
    static void Open(const std::string& path);
    // Saves, then forgets the path and the values.
    static void Close();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file atomically when anything changed since the last save.
    // False (logged) when the write failed; the changes stay pending.
    static bool Save();
};
