/*
 * Reads members of a JSON object without failing: a value that cannot be used is replaced and the
 * replacement noted. The typed reads look the member up, accept it or a near form of it, and
 * otherwise go through one fallback step that writes the note. Readers made for nested objects
 * extend the path and share the same list of notes, so one list covers the whole document in
 * reading order. The reader holds pointers to the JSON and the notes, and both must outlive it.
 */
#include "economy/MemberReader.h"

#include "platform/storage/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// The shortest text that reads back as the same float, so 0.1 shows as 0.1 and not as its long
// decimal expansion. The buffer has ample room for it, and no terminator is written, hence the end
// pointer.
std::string Shown(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// Gives the count instead of the names to keep a note short: three names show as "[3 names]".
std::string Shown(const std::vector<std::string>& names) {
    return names.empty() ? "[]" : "[" + std::to_string(names.size()) + " names]";
}

// A whole number within [min, max] in any of JSON's number forms.
std::optional<int64_t> WholeNumber(const nlohmann::json& value, int64_t min, int64_t max) {
    // Tested first because the library also counts unsigned numbers as integers, and one above the
    // signed range would change its value when read as int64_t.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(max) || static_cast<int64_t>(number) < min) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number < min || number > max) return std::nullopt;
        return number;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is checked before the cast, since converting a double that does not fit is
        // undefined. Written as a negation, the test also refuses NaN. 3.0 gives 3, while 3.5
        // gives nothing.
        if (!(number >= static_cast<double>(min) && number <= static_cast<double>(max)) ||
            number != std::trunc(number))
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    return std::nullopt;
}

}  // namespace

MemberReader::MemberReader(const nlohmann::json& object, std::string path, std::vector<std::string>& notes)
    : object_(&object), path_(std::move(path)), notes_(&notes) {}

// Below "m_carColor" the key "r" becomes "m_carColor.r"; with an empty path the key stands alone.
std::string MemberReader::Name(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

void MemberReader::Note(const std::string& member, const std::string& held, const std::string& used) const {
    notes_->push_back(member + ": held " + held + "; used " + used);
}

bool MemberReader::Has(const char* key) const { return Find(key) != nullptr; }

std::string MemberReader::Describe(const char* key) const {
    const nlohmann::json* value = Find(key);
    return value ? JsonText::Describe(*value) : "nothing";
}

const nlohmann::json* MemberReader::Find(const char* key) const {
    // A value that is not an object acts as one without members, so a read such as Int returns its
    // fallback.
    if (!object_->is_object()) return nullptr;
    const auto found = object_->find(key);
    return found == object_->end() ? nullptr : &*found;
}

template <typename T>
T MemberReader::Fallback(const char* key, const nlohmann::json* value, T fallback, const std::string& used) const {
    // Tells an absent member from an unusable one: "price: missing; used 300" against a note that
    // describes what was held.
    notes_->push_back(Name(key) + (value ? ": held " + JsonText::Describe(*value) : std::string(": missing")) +
                      "; used " + used);
    return fallback;
}

bool MemberReader::Bool(const char* key, bool fallback) const {
    const nlohmann::json* value = Find(key);
    if (value && value->is_boolean()) return value->get<bool>();
    if (value) {
        // 1 and 1.0 count as true and 0 as false; 2 falls back. Numbers inside strings are not
        // tried here, unlike in Int.
        if (const auto number = WholeNumber(*value, 0, 1)) return *number == 1;
    }
    return Fallback(key, value, fallback, fallback ? "true" : "false");
}

int32_t MemberReader::Int(const char* key, int32_t fallback, int32_t min, int32_t max) const {
    const nlohmann::json* value = Find(key);
    if (value) {
        // A number found inside a string takes the same range test as a plain one. A number out of
        // range is not moved to the nearest end: the fallback replaces it.
        const std::optional<nlohmann::json> inString = JsonText::NumberInString(*value);
        if (const auto number = WholeNumber(inString ? *inString : *value, min, max))
            return static_cast<int32_t>(*number);
    }
    return Fallback(key, value, fallback, std::to_string(fallback));
}

float MemberReader::Float(const char* key, float fallback) const {
    const nlohmann::json* value = Find(key);
    if (value && value->is_number()) {
        // Beyond this a double no longer rounds to the largest float (half its last step above it).
        constexpr double kBeyondFloat = double{std::numeric_limits<float>::max()} + 0x1p103;
        const double number = value->get<double>();
        // The bound itself is excluded because it would round to infinity. Larger values fall back
        // too, so an infinite float does not come out of the file.
        if (std::abs(number) < kBeyondFloat) return static_cast<float>(number);
    }
    return Fallback(key, value, fallback, Shown(fallback));
}

std::string MemberReader::String(const char* key, const std::string& fallback) const {
    const nlohmann::json* value = Find(key);
    if (value && value->is_string() && !JsonText::Unusable(*value)) return value->get<std::string>();
    return Fallback(key, value, fallback, "\"" + fallback + "\"");
}

Color MemberReader::Colour(const char* key, const Color& fallback) const {
    const nlohmann::json* value = Find(key);
    if (!value || !value->is_object()) return Fallback(key, value, fallback, "the car's colour");
    const MemberReader channels(*value, Name(key), *notes_);
    const auto channel = [&](const char* name, float standIn) {
        const float c = channels.Float(name, standIn);
        // A channel of 1.2 is kept as 1 with a note. A missing channel takes the fallback's own
        // channel, noted by Float, and passes through the same clamp.
        const float kept = std::clamp(c, 0.0f, 1.0f);
        if (kept != c) Note(channels.Name(name), Shown(c), Shown(kept));
        return kept;
    };
    return Color{channel("r", fallback.r), channel("g", fallback.g), channel("b", fallback.b),
                 channel("a", fallback.a)};
}

std::vector<std::string> MemberReader::Strings(const char* key, const std::vector<std::string>& fallback) const {
    const nlohmann::json* value = Find(key);
    // An empty array is a valid value and gives an empty list without a note; the fallback is for
    // a member that is absent or of another type.
    if (!value || !value->is_array()) return Fallback(key, value, fallback, Shown(fallback));
    std::vector<std::string> strings;
    for (size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& element = (*value)[i];
        // Notes use the position in the file's array, which can differ from the position in the
        // result once an element has been left out.
        if (element.is_string() && !JsonText::Unusable(element))
            strings.push_back(element.get<std::string>());
        else
            Note(Name(key) + "[" + std::to_string(i) + "]", JsonText::Describe(element), "nothing (left out)");
    }
    return strings;
}

std::optional<std::vector<MemberReader>> MemberReader::Objects(const char* key) const {
    const nlohmann::json* value = Find(key);
    // Unlike the reads with a fallback, this writes no note, so reporting an absent or wrong list
    // is up to the caller.
    if (!value || !value->is_array()) return std::nullopt;
    std::vector<MemberReader> objects;
    for (size_t i = 0; i < value->size(); ++i) {
        const std::string element = Name(key) + "[" + std::to_string(i) + "]";
        if ((*value)[i].is_object())
            objects.emplace_back((*value)[i], element, *notes_);
        else
            Note(element, JsonText::Describe((*value)[i]), "nothing (left out)");
    }
    return objects;
}
