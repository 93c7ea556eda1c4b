/*
 * Reads typed members of a JSON object and throws JsonFieldError, with the member's full path,
 * when one is missing or of the wrong type. Readers look a member up through Find, or through
 * Require when it must exist, and then check its type. Nested objects and array elements get a
 * JsonFields of their own with a longer path, which lets an error deep in the tree name its place.
 * The JSON is held by pointer, so the tree must outlive the readers made from it.
 */
#include "economy/JsonFields.h"

#include <limits>
#include <utility>

namespace economy {

namespace {

bool ReadBool(const EconomyJson& value, const std::string& name) {
    if (!value.is_boolean()) throw JsonFieldError{name, "expected true or false"};
    return value.get<bool>();
}

int32_t ReadInt(const EconomyJson& value, const std::string& name) {
    // A number written as 3.0 is stored as a float and refused here, even though its value is
    // whole.
    if (!value.is_number_integer()) throw JsonFieldError{name, "expected an integer"};
    if (value.is_number_unsigned()) {
        // The parser stores numbers without a minus sign as unsigned. They are compared as such,
        // since a value above the signed 64-bit range would turn negative if read as int64_t.
        // 3000000000 is refused here.
        if (value.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()})
            throw JsonFieldError{name, "expected a 32-bit integer"};
    } else {
        const int64_t number = value.get<int64_t>();
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            throw JsonFieldError{name, "expected a 32-bit integer"};
    }
    return value.get<int32_t>();
}

float ReadFloat(const EconomyJson& value, const std::string& name) {
    // The parser refuses numbers beyond a float's range, so every number here is finite.
    if (!value.is_number()) throw JsonFieldError{name, "expected a number"};
    // Integers are accepted too and rounded to the nearest float: 16777217 becomes 16777216.
    return value.get<float>();
}

std::string ReadString(const EconomyJson& value, const std::string& name) {
    if (!value.is_string()) throw JsonFieldError{name, "expected a string"};
    return value.get<std::string>();
}

Color ReadColour(const EconomyJson& value, const std::string& name) {
    if (!value.is_object()) throw JsonFieldError{name, "expected a colour object with \"r\", \"g\", \"b\" and \"a\""};
    // Takes the colour's own name as its path, so a bad channel is reported as, for example,
    // "m_carColors[1].r".
    const JsonFields fields(value, name);
    const auto channel = [&](const char* key) {
        const float c = fields.Float(key);
        if (c < 0.0f || c > 1.0f) throw JsonFieldError{fields.Name(key), "expected a number from 0 to 1"};
        return c;
    };
    // Braces evaluate from left to right, so "r" is checked first and "a" last. All four channels
    // are required, alpha included.
    return Color{channel("r"), channel("g"), channel("b"), channel("a")};
}

// The pointer is not tested, so callers must pass a member they have found. The returned reference
// points into the JSON tree and copies nothing.
const EconomyJson& RequireArray(const EconomyJson* value, const std::string& name) {
    if (!value->is_array()) throw JsonFieldError{name, "expected an array"};
    return *value;
}

// One element that is not an object fails the whole array; an empty array gives an empty vector.
std::vector<JsonFields> ReadObjects(const EconomyJson& array, const std::string& name) {
    std::vector<JsonFields> objects;
    for (size_t i = 0; i < array.size(); ++i) {
        const std::string element = name + "[" + std::to_string(i) + "]";
        if (!array[i].is_object()) throw JsonFieldError{element, "expected an object"};
        objects.emplace_back(array[i], element);
    }
    return objects;
}

}  // namespace

// Keeps the address of the object, so a temporary must not be passed for a reader that outlives
// the statement.
JsonFields::JsonFields(const EconomyJson& object, std::string path) : object_(&object), path_(std::move(path)) {}

std::string JsonFields::Name(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

// Null means that the key is absent. A member written as JSON null is still found, so it does not
// get the fallback and fails the type check instead.
const EconomyJson* JsonFields::Find(const char* key) const {
    const auto found = object_->find(key);
    return found == object_->end() ? nullptr : &*found;
}

// Separates a missing member from one of the wrong type: the first gets "missing, expected ..."
// here, the second is left to the caller's type check.
const EconomyJson& JsonFields::Require(const char* key, const char* expected) const {
    const EconomyJson* value = Find(key);
    if (!value) throw JsonFieldError{Name(key), std::string("missing, expected ") + expected};
    return *value;
}

bool JsonFields::Bool(const char* key, bool fallback) const {
    const EconomyJson* value = Find(key);
    return value ? ReadBool(*value, Name(key)) : fallback;
}

int32_t JsonFields::Int(const char* key) const { return ReadInt(Require(key, "an integer"), Name(key)); }

int32_t JsonFields::Int(const char* key, int32_t fallback) const {
    const EconomyJson* value = Find(key);
    return value ? ReadInt(*value, Name(key)) : fallback;
}

float JsonFields::Float(const char* key) const { return ReadFloat(Require(key, "a number"), Name(key)); }

// The fallback is returned as it is, so any limit on it is for the caller to check. A member of
// the wrong type throws instead of falling back.
float JsonFields::Float(const char* key, float fallback) const {
    const EconomyJson* value = Find(key);
    return value ? ReadFloat(*value, Name(key)) : fallback;
}

std::string JsonFields::String(const char* key) const { return ReadString(Require(key, "a string"), Name(key)); }

std::string JsonFields::String(const char* key, const std::string& fallback) const {
    const EconomyJson* value = Find(key);
    return value ? ReadString(*value, Name(key)) : fallback;
}

Color JsonFields::Colour(const char* key) const { return ReadColour(Require(key, "a colour"), Name(key)); }

Color JsonFields::Colour(const char* key, const Color& fallback) const {
    const EconomyJson* value = Find(key);
    return value ? ReadColour(*value, Name(key)) : fallback;
}

// An empty array is accepted here; a caller that needs at least one colour has to test for it, as
// ReadModel does.
std::vector<Color> JsonFields::Colours(const char* key) const {
    const EconomyJson& array = RequireArray(&Require(key, "an array of colours"), Name(key));
    std::vector<Color> colours;
    for (size_t i = 0; i < array.size(); ++i)
        colours.push_back(ReadColour(array[i], Name(key) + "[" + std::to_string(i) + "]"));
    return colours;
}

// Does not check how many numbers there are, so callers must test the size before indexing.
std::vector<float> JsonFields::Floats(const char* key) const {
    const EconomyJson& array = RequireArray(&Require(key, "an array of numbers"), Name(key));
    std::vector<float> numbers;
    for (size_t i = 0; i < array.size(); ++i)
        numbers.push_back(ReadFloat(array[i], Name(key) + "[" + std::to_string(i) + "]"));
    return numbers;
}

// Only absence is forgiven: a member that is not an array, or an element that is not a string,
// still throws.
std::vector<std::string> JsonFields::StringsIfAny(const char* key) const {
    const EconomyJson* value = Find(key);
    if (!value) return {};
    const EconomyJson& array = RequireArray(value, Name(key));
    std::vector<std::string> strings;
    for (size_t i = 0; i < array.size(); ++i)
        strings.push_back(ReadString(array[i], Name(key) + "[" + std::to_string(i) + "]"));
    return strings;
}

std::vector<JsonFields> JsonFields::Objects(const char* key) const {
    return ReadObjects(RequireArray(&Require(key, "an array of objects"), Name(key)), Name(key));
}

std::vector<JsonFields> JsonFields::ObjectsIfAny(const char* key) const {
    const EconomyJson* value = Find(key);
    return value ? ReadObjects(RequireArray(value, Name(key)), Name(key)) : std::vector<JsonFields>{};
}

// Lets the caller tell an absent object from an empty one: nullopt for the first, a reader without
// members for the second.
std::optional<JsonFields> JsonFields::ObjectIfAny(const char* key) const {
    const EconomyJson* value = Find(key);
    if (!value) return std::nullopt;
    if (!value->is_object()) throw JsonFieldError{Name(key), "expected an object"};
    return JsonFields(*value, Name(key));
}

}  // namespace economy
