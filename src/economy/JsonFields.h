#pragma once

#include "economy/EconomyJson.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace economy {

// A member that is present but not what the reader expects, named by its path
// ("m_carsStats[2].m_carColor.r"). Thrown by JsonFields, caught by its callers.
struct JsonFieldError {
    std::string field;
    std::string problem;
};

// Typed reads of one JSON object's members. The one-argument forms require the member;
// the forms with a fallback return it when the member is absent. Unknown members are ignored.
class JsonFields {
public:
    JsonFields(const EconomyJson& object, std::string path);

    bool Bool(const char* key, bool fallback) const;
    int32_t Int(const char* key) const;
    int32_t Int(const char* key, int32_t fallback) const;
    float Float(const char* key) const;
    float Float(const char* key, float fallback) const;
    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    // An object of four numbers "r", "g", "b", "a", each 0 … 1.
    Color Colour(const char* key) const;
    Color Colour(const char* key, const Color& fallback) const;
    std::vector<Color> Colours(const char* key) const;
    std::vector<float> Floats(const char* key) const;
    // An array of strings; empty when absent.
    std::vector<std::string> StringsIfAny(const char* key) const;
    // The objects of an array member, each named "key[i]"; the IfAny form is empty when absent.
    std::vector<JsonFields> Objects(const char* key) const;
    std::vector<JsonFields> ObjectsIfAny(const char* key) const;
    std::optional<JsonFields> ObjectIfAny(const char* key) const;

    // Names a member of this object for an error message.
    std::string Name(const std::string& key) const;

private:
    const EconomyJson* Find(const char* key) const;
    const EconomyJson& Require(const char* key, const char* expected) const;

    const EconomyJson* object_;
    std::string path_;
};

}  // namespace economy
