/*
 * Checks parsed JSON against what a caller asks for and hands back plain C++ values, or throws. A
 * required read goes through At, which makes sure that the value is an object and holds the key,
 * before the type and range are tested. Object and Array wrap a child together with a longer path,
 * so an error can name its exact place however deep the descent. Reads change nothing and can come
 * in any order, but a wrapper holds only a reference, so the parsed document must outlive it.
 */
#include "scenes/level/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace level {

namespace {

// Words the range for error text: Range(4, 40) gives "a number from 4 to 40", and with an infinite
// max "a number of at least 4", so no "inf" is printed.
std::string Range(float min, float max) {
    std::ostringstream text;
    if (std::isinf(max)) {
        text << "a number of at least " << min;
    } else {
        text << "a number from " << min << " to " << max;
    }
    return text.str();
}

std::string OneOf(std::initializer_list<const char*> choices) {
    std::string text = "one of ";
    for (const char* choice : choices) {
        if (choice != *choices.begin()) text += ", ";
        text += choice;
    }
    return text;
}

}  // namespace

JsonFields::JsonFields(const nlohmann::json& value, std::string path) : value_(value), path_(std::move(path)) {}

// Stops at the first key it does not know. The object test comes first because items() would also
// walk a list, giving its indexes as keys.
void JsonFields::OnlyKeys(const std::vector<std::string_view>& known) const {
    if (!value_.is_object()) Fail("expected an object");
    for (const auto& [key, unused] : value_.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) Fail(key.c_str(), "unknown field");
    }
}

// False also when the value is no object. A key holding null counts as present, so it meets the
// type test and not the fallback.
bool JsonFields::Has(const char* key) const { return value_.contains(key); }

JsonFields JsonFields::Object(const char* key) const {
    const nlohmann::json& value = At(key, "an object");
    if (!value.is_object()) Fail(key, "expected an object");
    return JsonFields(value, Name(key));
}

std::vector<JsonFields> JsonFields::Array(const char* key, bool optional) const {
    if (optional && !Has(key)) return {};
    const nlohmann::json& array = At(key, "a list");
    if (!array.is_array()) Fail(key, "expected a list");
    std::vector<JsonFields> elements;
    elements.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        elements.emplace_back(array[i], Name(key) + "[" + std::to_string(i) + "]");
    }
    return elements;
}

float JsonFields::Number(const char* key, float min, float max) const {
    return JsonFields(At(key, Range(min, max)), Name(key)).AsNumber(min, max);
}

// Only a missing key brings the fallback, which is not itself checked against the range; a value
// that is there must still pass.
float JsonFields::Number(const char* key, float min, float max, float fallback) const {
    return Has(key) ? Number(key, min, max) : fallback;
}

int JsonFields::Integer(const char* key, int min, int max) const {
    const nlohmann::json& value = At(key, "a whole number");
    // Compared as long long before narrowing, so 5000000000 is refused instead of wrapping into an
    // int. A number written 3.0 is parsed as floating point and is refused too.
    if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max) {
        Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return value.get<int>();
}

bool JsonFields::Bool(const char* key) const {
    const nlohmann::json& value = At(key, "true or false");
    if (!value.is_boolean()) Fail(key, "expected true or false");
    return value.get<bool>();
}

int JsonFields::Choice(const char* key, std::initializer_list<const char*> choices) const {
    const nlohmann::json& value = At(key, OneOf(choices));
    if (value.is_string()) {
        int index = 0;
        for (const char* choice : choices) {
            if (value.get_ref<const std::string&>() == choice) return index;
            ++index;
        }
    }
    Fail(key, "expected " + OneOf(choices));
}

int JsonFields::Choice(const char* key, std::initializer_list<const char*> choices, int fallback) const {
    return Has(key) ? Choice(key, choices) : fallback;
}

Vector3 JsonFields::Vec3(const char* key) const { return JsonFields(At(key, "[x, y, z]"), Name(key)).AsVec3(); }

Color JsonFields::Rgba(const char* key) const {
    const nlohmann::json& value = At(key, "[r, g, b, a]");
    if (!value.is_array() || value.size() != 4 ||
        !std::all_of(value.begin(), value.end(),
                     [](const nlohmann::json& c) { return c.is_number() && c >= 0.0 && c <= 1.0; })) {
        Fail(key, "expected [r, g, b, a] with each from 0 to 1");
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

float JsonFields::AsNumber(float min, float max) const {
    if (!value_.is_number() || !std::isfinite(value_.get<double>()) || value_.get<double>() < min ||
        value_.get<double>() > max) {
        Fail("expected " + Range(min, max));
    }
    return value_.get<float>();
}

Vector3 JsonFields::AsVec3() const {
    if (!value_.is_array() || value_.size() != 3 ||
        !std::all_of(value_.begin(), value_.end(), [](const nlohmann::json& c) {
            return c.is_number() && std::isfinite(c.get<double>()) && std::fabs(c.get<double>()) < 1e6;
        })) {
        Fail("expected [x, y, z] in metres");
    }
    return {value_[0].get<float>(), value_[1].get<float>(), value_[2].get<float>()};
}

void JsonFields::Fail(const std::string& problem) const { throw JsonFieldError{path_, problem}; }

void JsonFields::Fail(const char* key, const std::string& problem) const { throw JsonFieldError{Name(key), problem}; }

// The returned reference points into the parsed document. `expected` only completes the message,
// as in "missing, expected true or false" for an absent Bool.
const nlohmann::json& JsonFields::At(const char* key, const std::string& expected) const {
    if (!value_.is_object()) Fail("expected an object");
    const auto found = value_.find(key);
    if (found == value_.end()) Fail(key, "missing, expected " + expected);
    return *found;
}

// Grows step by step: "finish" at the top, then "finish.slots[2]" from Array, then
// "finish.slots[2].at" for a read below it. The empty root path adds no leading dot.
std::string JsonFields::Name(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

}  // namespace level
