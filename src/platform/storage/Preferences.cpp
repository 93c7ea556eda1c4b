/*
 * Holds the settings in one shared in-memory state and touches the disk only in Open, Close and
 * Save. Load fills the values and decides two things Save obeys later: whether the path may be
 * written at all, and whether the old text must be copied aside first. Setters go through Set,
 * which refuses what the file could not hold and marks the state dirty; getters go through Get,
 * which tolerates a few type mismatches. Save writes the whole map, and only when a path is open
 * and something changed.
 */
#include "platform/storage/Preferences.h"

#include "platform/log/Debug.h"
#include "platform/log/LogOnce.h"
#include "platform/storage/File.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/PreferenceFile.h"
#include "platform/storage/StorageStatus.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace {

using Value = PreferenceValue;

// Default-constructed, this is the closed store: no path, no values, nothing to save. Close
// returns to it by assignment, so a new field needs a default that fits that state.
struct PrefsState {
    std::optional<std::string> path;
    std::map<std::string, Value> values;
    // Loading leaves this false even when values were dropped, so opening a damaged file does not
    // by itself cause it to be rewritten.
    bool dirty = false;
    // False when an unreadable file could not be moved out of the way: saving would destroy it.
    bool writable = true;
    // The file's text when some of its values could not be used: kept aside before the first
    // save replaces it.
    std::optional<std::string> original;
};

PrefsState& State() {
    // Never destroyed: a save may run from another static's destructor at exit.
    static PrefsState& state = *new PrefsState;
    return state;
}

// Expects a fresh state with `path` set, as Open prepares it.
void Load(PrefsState& state) {
    const std::string& path = *state.path;
    File::ReadResult read = File::Read(path);
    std::optional<std::string> problem;
    switch (read.status) {
        // The store stays empty and writable; the file is first created by a Save that follows a
        // change.
        case File::ReadResult::Status::Missing: return;
        case File::ReadResult::Status::Read: {
            PreferenceFile::Parsed parsed = PreferenceFile::Parse(read.text);
            if (!parsed.error) {
                for (const std::string& line : parsed.dropped) LogOnce::Warning(path + ": " + line);
                state.values = std::move(parsed.values);
                // One dropped value is enough to hold on to the whole text, since the next write
                // would contain only the values that converted.
                if (!parsed.dropped.empty()) state.original = std::move(read.text);
                return;
            }
            problem = std::move(parsed.error);
            break;
        }
        case File::ReadResult::Status::TooLarge: problem = read.reason; break;
        default:
            // Not ours to move or replace: a folder, a pipe, a device, or a file we may not read.
            state.writable = false;
            StorageStatus::Report("the preference file " + path + " cannot be read (" + read.reason +
                                  "); it is left as it is and settings are not saved");
            return;
    }
    state.values.clear();
    // Only text that opened no object, or was too large, gets here, and both set `problem`. Once
    // the file is moved, its path is free for a new save; if the move fails, the store works in
    // memory and Save refuses.
    state.writable = File::KeepAside(path, "unusable preference file, " + *problem).has_value();
    if (!state.writable)
        StorageStatus::Report("the preference file " + path + " cannot be moved aside; settings are not saved");
}

// An exact type match wins; the conversions below are tried only after it. Strings have none, so a
// stored 5 read as a string gives the default.
template <typename T>
T Get(const std::string& key, T defaultValue) {
    const auto& values = State().values;
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    // A hand edit may write 5.0 or "5" for 5, or 5 for a float.
    if constexpr (std::is_same_v<T, int>) {
        // 5.0 reads as 5, 5.5 gives the default. The bound is 2^31 and strict because a float
        // cannot hold 2147483647: the nearest one is already 2147483648, too large for an int.
        if (const float* number = std::get_if<float>(&found->second);
            number && *number == std::trunc(*number) && std::abs(*number) < 2147483648.0f)
            return static_cast<int>(*number);
        if (const std::string* text = std::get_if<std::string>(&found->second)) {
            if (const auto number = JsonText::NumberInString(nlohmann::json(*text))) {
                // A double holds each 32-bit integer exactly, so the whole-number test and the
                // cast lose nothing.
                const double whole = number->get<double>();
                if (whole == std::trunc(whole) && std::abs(whole) < 2147483648.0) return static_cast<int>(whole);
            }
        }
    } else if constexpr (std::is_same_v<T, float>) {
        // Integers beyond 2^24 may round here: 16777217 reads as 16777216.
        if (const int* number = std::get_if<int>(&found->second)) return static_cast<float>(*number);
    }
    return defaultValue;
}

// Serialises the text just as the writer will: dump throws type_error on invalid UTF-8, so what
// passes here cannot make the write throw for that reason.
bool IsUtf8(const std::string& text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// Refuses what the file could not hold, so that Save never fails on content.
std::optional<std::string> Unstorable(const std::string& key, const Value& value) {
    if (!IsUtf8(key)) return "a key that is not UTF-8";
    // JSON has no form for NaN or infinity. The number's own text, such as "inf", becomes the
    // reason in the log.
    if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number))
        return std::to_string(*number);
    if (const std::string* text = std::get_if<std::string>(&value); text && !IsUtf8(*text))
        return "text that is not UTF-8";
    return std::nullopt;
}

// A refused value leaves the one already stored under the key untouched.
void Set(const std::string& key, Value value) {
    if (const auto problem = Unstorable(key, value)) {
        Debug::LogError("Preferences: " + key + ": cannot store " + *problem);
        return;
    }
    PrefsState& state = State();
    // `value` is passed as an lvalue and so copied on insertion, never moved from; it is still
    // whole for the comparison and the move below.
    const auto [found, inserted] = state.values.try_emplace(key, value);
    if (!inserted) {
        // Variants of different types are unequal, so int 5 over float 5 counts as a change.
        // Storing an equal value again does not cause a file write.
        if (found->second == value) return;
        found->second = std::move(value);
    }
    state.dirty = true;
}

}  // namespace

// Close must run first: it saves to the old path, which the assignment below replaces. Values set
// while no path was open are dropped by it too.
void Preferences::Open(const std::string& path) {
    Close();
    PrefsState& state = State();
    state.path = path;
    Load(state);
}

// The reset happens whatever Save returns, and it also clears `writable` and `original`, which
// belong to the old file.
void Preferences::Close() {
    Save();
    State() = PrefsState{};
}

int Preferences::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

float Preferences::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }

void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// True whatever type the key holds, so a getter of another type may still return its default.
bool Preferences::HasKey(const std::string& key) { return State().values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
    if (State().values.erase(key) > 0) State().dirty = true;
}

// Leaves `original` alone, so a file with unusable values is still copied aside before the empty
// store replaces it.
void Preferences::DeleteAll() {
    PrefsState& state = State();
    if (state.values.empty()) return;
    state.values.clear();
    state.dirty = true;
}

bool Preferences::Save() {
    PrefsState& state = State();
    // Tested before `writable`, so a store with nothing to save succeeds even when its file may
    // not be written.
    if (!state.path || !state.dirty) return true;
    if (!state.writable) {
        StorageStatus::Report("the preference file " + *state.path + " cannot be read or moved aside; settings are not saved");
        return false;
    }
    if (state.original) {
        if (!File::KeepCopyAside(*state.path, *state.original, "held values that could not be used")) {
            StorageStatus::Report("the preference file " + *state.path +
                                  " cannot be kept aside before it is replaced; settings are not saved");
            return false;
        }
        // Cleared before the write, so a retry after a failed write does not make a second copy. A
        // failed copy returns above with the text still held for the next try.
        state.original.reset();
    }
    if (!File::WriteAllText(*state.path, PreferenceFile::Write(state.values))) {
        StorageStatus::Report("the preference file " + *state.path + " cannot be written; settings are not saved");
        return false;
    }
    // Reached only after a successful write; the failures above leave the flag set, so the next
    // Save tries again.
    state.dirty = false;
    return true;
}
