#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// Reads the members of one JSON object of a file that must not be lost over one odd member.
// Each read returns the member when it holds what is expected, or a nearby form of it (an
// integral number for an integer, also written as a string; 0 or 1 for true or false);
// otherwise it returns the fallback and notes "<member>: held <what>; used <value>".
class MemberReader {
public:
    MemberReader(const nlohmann::json& object, std::string path, std::vector<std::string>& notes);

    bool Bool(const char* key, bool fallback) const;
    int32_t Int(const char* key, int32_t fallback, int32_t min = std::numeric_limits<int32_t>::min(),
                int32_t max = std::numeric_limits<int32_t>::max()) const;
    float Float(const char* key, float fallback) const;
    std::string String(const char* key, const std::string& fallback) const;
    // Channels a little outside 0 … 1 are brought to the nearest end.
    Color Colour(const char* key, const Color& fallback) const;
    // Elements that are not strings are left out.
    std::vector<std::string> Strings(const char* key, const std::vector<std::string>& fallback) const;
    // The objects of an array member, each named "key[i]"; elements that are not objects
    // are left out. nullopt when the member is absent or not an array.
    std::optional<std::vector<MemberReader>> Objects(const char* key) const;
    bool Has(const char* key) const;
    // What the member held, for a note: "nothing" when absent.
    std::string Describe(const char* key) const;

    std::string Name(const std::string& key) const;
    void Note(const std::string& member, const std::string& held, const std::string& used) const;

private:
    const nlohmann::json* Find(const char* key) const;
    // Notes a member the reader could not use; `used` says what replaced it.
    template <typename T>
    T Fallback(const char* key, const nlohmann::json* value, T fallback, const std::string& used) const;

    const nlohmann::json* object_;
    std::string path_;
    std::vector<std::string>* notes_;
};
