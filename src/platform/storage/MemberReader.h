#pragma once

#include "platform/core/Math.h"
#include "platform/storage/FloatJson.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A member that is missing or not what the reader expects, named by its path
// ("m_carsStats[2].m_carColor.r", "traps[0].kind").
struct MemberError {
    std::string member;
    std::string problem;
};

// The bounds of a number member; an infinite end means none on that side.
struct NumberRange {
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();
};
struct WholeRange {
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();
};

// Reads the members of one JSON value of a file, each named by its path, under that file's rule.
// A read without a fallback requires the member: one that is missing or not what is expected
// throws MemberError. A read with a fallback takes it for a missing member, and otherwise:
// - a strict reader (a level, the car catalogue) throws MemberError;
// - a lenient reader (the save, a shop entry: files that must not be lost over one odd member)
//   takes a nearby form (an integral number for an integer, also written as a string; 0 or 1
//   for true or false), else returns the fallback and notes "<member>: held <what>; used <value>".
//   It notes a missing member too ("<member>: missing; used <value>").
// Unknown members are ignored unless OnlyKeys says otherwise.
template <typename Json>
class BasicMemberReader {
public:
    // A strict reader.
    BasicMemberReader(const Json& value, std::string path);
    // A lenient reader, noting into `notes`.
    BasicMemberReader(const Json& value, std::string path, std::vector<std::string>& notes);

    bool Has(const char* key) const;
    // Any key of this object outside `known` is an error, so a misspelt member is not ignored.
    void OnlyKeys(const std::vector<std::string_view>& known) const;

    bool Bool(const char* key) const;
    bool Bool(const char* key, bool fallback) const;
    int32_t Int(const char* key, WholeRange range = {}) const;
    int32_t Int(const char* key, int32_t fallback, WholeRange range = {}) const;
    float Float(const char* key, NumberRange range = {}) const;
    float Float(const char* key, float fallback, NumberRange range = {}) const;
    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    // A string that must be one of `choices`; returns its index.
    int Choice(const char* key, std::initializer_list<const char*> choices) const;
    int Choice(const char* key, std::initializer_list<const char*> choices, int fallback) const;
    // An object of four numbers "r", "g", "b", "a", each 0 … 1. A lenient reader brings a channel
    // a little outside to the nearest end, and takes the fallback's for a channel it cannot read.
    Color Colour(const char* key) const;
    Color Colour(const char* key, const Color& fallback) const;
    // The array form [r, g, b, a], each 0 … 1.
    Color Rgba(const char* key) const;
    // [x, y, z] in metres.
    Vector3 Vec3(const char* key) const;
    std::vector<Color> Colours(const char* key) const;
    std::vector<float> Floats(const char* key) const;
    // A lenient reader leaves out elements that are not strings.
    std::vector<std::string> Strings(const char* key, const std::vector<std::string>& fallback) const;

    BasicMemberReader Object(const char* key) const;
    std::optional<BasicMemberReader> ObjectIfAny(const char* key) const;
    // The elements of an array member, each named "key[i]", whatever they hold; an absent
    // optional array is empty.
    std::vector<BasicMemberReader> Elements(const char* key, bool optional = false) const;
    // The objects of an array member, each named "key[i]".
    std::vector<BasicMemberReader> Objects(const char* key) const;
    // As Objects, nullopt when the member is absent; a lenient reader also gives nullopt for a
    // member that is no array and leaves out elements that are not objects.
    std::optional<std::vector<BasicMemberReader>> ObjectsIfAny(const char* key) const;

    // This value itself, for the elements of an array.
    float AsFloat(NumberRange range) const;
    Vector3 AsVec3() const;
    const Json& json() const { return *value_; }
    // A required member as it stands, for a form only its file knows; `expected` names that form
    // when the member is missing.
    const Json& Member(const char* key, const std::string& expected) const;

    std::string Name(const std::string& key) const;
    // What the member held, for a note: "nothing" when absent.
    std::string Describe(const char* key) const;
    void Note(const std::string& member, const std::string& held, const std::string& used) const;
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Fail(const char* key, const std::string& problem) const;

private:
    const Json* Find(const char* key) const;
    // A member that is there but not what `expected` says: a strict reader throws, a lenient
    // one notes it and returns `fallback`, shown in the note as `used`.
    template <typename T>
    T Refused(const char* key, const Json* value, const std::string& expected, T fallback,
              const std::string& used) const;
    std::optional<float> TakeFloat(const Json& value, NumberRange range) const;
    std::optional<int32_t> TakeInt(const Json& value, WholeRange range) const;
    std::optional<bool> TakeBool(const Json& value) const;
    std::optional<std::string> TakeString(const Json& value) const;
    Color TakeColour(const Json& value, const std::string& name, const Color* fallback) const;

    const Json* value_;
    std::string path_;
    std::vector<std::string>* notes_ = nullptr;  // set for a lenient reader
};

using MemberReader = BasicMemberReader<nlohmann::json>;
using FloatMemberReader = BasicMemberReader<FloatJson>;

extern template class BasicMemberReader<nlohmann::json>;
extern template class BasicMemberReader<FloatJson>;
