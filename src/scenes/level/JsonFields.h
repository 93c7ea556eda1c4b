#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace level {

// Thrown by JsonFields and caught by the level loader, which turns it into its error text.
struct JsonFieldError {
    std::string field;
    std::string problem;
};

// Typed, named access to one JSON value of a level file. Every fault throws a
// JsonFieldError naming the field by its path ("traps[2].kind") and what was expected.
class JsonFields {
public:
    JsonFields(const nlohmann::json& value, std::string path);

    // Any key of this object outside `known` is an error, so a misspelt field is not ignored.
    void OnlyKeys(const std::vector<std::string_view>& known) const;
    bool Has(const char* key) const;

    JsonFields Object(const char* key) const;
    // Elements of an array; an absent optional array is empty.
    std::vector<JsonFields> Array(const char* key, bool optional = false) const;

    // An infinite max means no upper bound.
    float Number(const char* key, float min, float max) const;
    float Number(const char* key, float min, float max, float fallback) const;
    int Integer(const char* key, int min, int max) const;
    bool Bool(const char* key) const;
    // A string that must be one of `choices`; returns its index.
    int Choice(const char* key, std::initializer_list<const char*> choices) const;
    int Choice(const char* key, std::initializer_list<const char*> choices, int fallback) const;
    Vector3 Vec3(const char* key) const;
    Color Rgba(const char* key) const;

    // This value itself, for array elements.
    float AsNumber(float min, float max) const;
    Vector3 AsVec3() const;
    const nlohmann::json& json() const { return value_; }

    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Fail(const char* key, const std::string& problem) const;

private:
    const nlohmann::json& At(const char* key, const std::string& expected) const;
    std::string Name(const char* key) const;

    const nlohmann::json& value_;
    std::string path_;
};

}  // namespace level
