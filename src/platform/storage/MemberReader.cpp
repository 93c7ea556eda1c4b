/*
 * Turns the members of parsed JSON into checked C++ values, or into a MemberError that names the
 * member by its path. A typical read looks the member up with Find or Member, hands it to a Take
 * function that answers nullopt for a form it does not accept, and then either throws or lets
 * Refused settle on the fallback. Whether notes_ is set decides between the strict and the lenient
 * path. Child readers for objects and array elements extend the path and share the parent's notes.
 * Readers hold pointers into the JSON, so the document must outlive them and stay unchanged while
 * they are in use.
 */
#include "platform/storage/MemberReader.h"

#include "platform/core/FloatText.h"
#include "platform/storage/JsonText.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <type_traits>
#include <utility>

namespace {

std::string Shown(float value) { return FloatText::Shortest(value); }

std::string Shown(const Color& c) {
    return "[" + Shown(c.r) + ", " + Shown(c.g) + ", " + Shown(c.b) + ", " + Shown(c.a) + "]";
}

// Gives only the count, so a long fallback list does not fill the note: three names show as "[3
// names]".
std::string Shown(const std::vector<std::string>& names) {
    return names.empty() ? "[]" : "[" + std::to_string(names.size()) + " names]";
}

// The wording follows which ends are finite: a min of 0 with no max gives "a number of at least
// 0".
std::string Expected(NumberRange range) {
    std::ostringstream text;
    // Both ends are tested first, since either of the later tests alone would also match here and
    // print an infinity as a bound.
    if (std::isinf(range.min) && std::isinf(range.max)) {
        text << "a number";
    } else if (std::isinf(range.max)) {
        text << "a number of at least " << range.min;
    } else if (std::isinf(range.min)) {
        text << "a number of at most " << range.max;
    } else {
        text << "a number from " << range.min << " to " << range.max;
    }
    return text.str();
}

// True for the default range. Int uses it to tell an integer that does not fit 32 bits from a
// value that is no integer.
bool Unbounded(WholeRange range) {
    return range.min == std::numeric_limits<int32_t>::min() && range.max == std::numeric_limits<int32_t>::max();
}

std::string Expected(WholeRange range) {
    return Unbounded(range) ? "an integer"
                            : "a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
}

std::string OneOf(std::initializer_list<const char*> choices) {
    std::string text = "one of ";
    for (const char* choice : choices) {
        // Compares pointers, not text, to skip the comma before the first entry: {"a", "b"} gives
        // "one of a, b".
        if (choice != *choices.begin()) text += ", ";
        text += choice;
    }
    return text;
}

// The value as the text reader's own JSON type, for what only it can tell (marked strings, a
// number in a string, a short description).
template <typename Json>
nlohmann::json Plain(const Json& value) {
    if constexpr (std::is_same_v<Json, nlohmann::json>) {
        return value;
    } else {
        // The other type is converted by writing it out and parsing it again. With `replace`, a
        // string that is not valid UTF-8 gets replacement characters, where the default handler
        // would throw in the middle of describing a bad member.
        return nlohmann::json::parse(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

// A whole number within [min, max] in any of JSON's number forms.
template <typename Json>
std::optional<int64_t> WholeNumber(const Json& value, int64_t min, int64_t max) {
    // Must come before the is_number_integer test, which is true for unsigned numbers too: a value
    // above the int64_t range read there as signed would come out wrong.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.template get<uint64_t>();
        // With a max of 2147483647, a value of 2^63 is refused by the first comparison, before the
        // cast to signed could turn it negative.
        if (number > static_cast<uint64_t>(max) || static_cast<int64_t>(number) < min) return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) {
        const int64_t number = value.template get<int64_t>();
        if (number < min || number > max) return std::nullopt;
        return number;
    }
    if (value.is_number_float()) {
        const double number = value.template get<double>();
        // Written as a negated "inside" test so that NaN, for which every comparison is false, is
        // refused as well. 5.0 passes and becomes 5; 5.5 differs from its truncation and is
        // refused.
        if (!(number >= static_cast<double>(min) && number <= static_cast<double>(max)) ||
            number != std::trunc(number))
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    return std::nullopt;
}

}  // namespace

template <typename Json>
BasicMemberReader<Json>::BasicMemberReader(const Json& value, std::string path)
    : value_(&value), path_(std::move(path)) {}

// `notes` is kept by address and must outlive this reader and the readers made from it.
template <typename Json>
BasicMemberReader<Json>::BasicMemberReader(const Json& value, std::string path, std::vector<std::string>& notes)
    : value_(&value), path_(std::move(path)), notes_(&notes) {}

// An empty path stands for the root, so its members are named by key alone; under "traps[0]" the
// key "kind" becomes "traps[0].kind".
template <typename Json>
std::string BasicMemberReader<Json>::Name(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

// Blames this value itself, where the overload with a key blames one of its members.
template <typename Json>
void BasicMemberReader<Json>::Fail(const std::string& problem) const {
    throw MemberError{path_, problem};
}

template <typename Json>
void BasicMemberReader<Json>::Fail(const char* key, const std::string& problem) const {
    throw MemberError{Name(key), problem};
}

// Without a notes list this throws, so a caller such as Strings can call it for either kind of
// reader: a strict one stops here, a lenient one carries on.
template <typename Json>
void BasicMemberReader<Json>::Note(const std::string& member, const std::string& held, const std::string& used) const {
    if (!notes_) throw MemberError{member, "held " + held};
    notes_->push_back(member + ": held " + held + "; used " + used);
}

template <typename Json>
bool BasicMemberReader<Json>::Has(const char* key) const {
    return Find(key) != nullptr;
}

template <typename Json>
std::string BasicMemberReader<Json>::Describe(const char* key) const {
    const Json* value = Find(key);
    return value ? JsonText::Describe(Plain(*value)) : "nothing";
}

// A value that is not an object has no members, so reads with a fallback treat them as missing. A
// member holding null is found, and is then judged by its type.
template <typename Json>
const Json* BasicMemberReader<Json>::Find(const char* key) const {
    if (!value_->is_object()) return nullptr;
    const auto found = value_->find(key);
    return found == value_->end() ? nullptr : &*found;
}

// Throws for a lenient reader too, as there is no fallback to use. A parent that is not an object
// is reported under its own path, not as a missing member.
template <typename Json>
const Json& BasicMemberReader<Json>::Member(const char* key, const std::string& expected) const {
    if (!value_->is_object()) Fail("expected an object");
    const Json* value = Find(key);
    if (!value) Fail(key, "missing, expected " + expected);
    return *value;
}

// The common end of the fallback reads. A null `value` means the member is missing: a strict
// reader then returns the fallback silently, a lenient one notes it. `used` is passed as text
// because each T is shown in its own way.
template <typename Json>
template <typename T>
T BasicMemberReader<Json>::Refused(const char* key, const Json* value, const std::string& expected, T fallback,
                                   const std::string& used) const {
    if (!notes_) {
        if (value) Fail(key, "expected " + expected);
        return fallback;
    }
    notes_->push_back(Name(key) + (value ? ": held " + JsonText::Describe(Plain(*value)) : std::string(": missing")) +
                      "; used " + used);
    return fallback;
}

// Throws at the first unknown key, for a lenient reader as well.
template <typename Json>
void BasicMemberReader<Json>::OnlyKeys(const std::vector<std::string_view>& known) const {
    if (!value_->is_object()) Fail("expected an object");
    for (const auto& [key, unused] : value_->items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) Fail(key.c_str(), "unknown field");
    }
}

// A lenient reader also takes 0 and 1, including 1.0, through WholeNumber. 2 is outside its range
// and gives nullopt, and so does the string "1".
template <typename Json>
std::optional<bool> BasicMemberReader<Json>::TakeBool(const Json& value) const {
    if (value.is_boolean()) return value.template get<bool>();
    if (notes_) {
        if (const auto number = WholeNumber(value, 0, 1)) return *number == 1;
    }
    return std::nullopt;
}

// The range holds for both kinds of reader; they differ in the forms they take. A lenient one
// accepts 5, 5.0 and "5", a strict one only 5. As the range lies within int32_t, the narrowing
// casts lose nothing.
template <typename Json>
std::optional<int32_t> BasicMemberReader<Json>::TakeInt(const Json& value, WholeRange range) const {
    if (notes_) {
        const nlohmann::json plain = Plain(value);
        const std::optional<nlohmann::json> inString = JsonText::NumberInString(plain);
        const auto number = WholeNumber(inString ? *inString : plain, range.min, range.max);
        return number ? std::optional<int32_t>(static_cast<int32_t>(*number)) : std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = WholeNumber(value, range.min, range.max);
    return number ? std::optional<int32_t>(static_cast<int32_t>(*number)) : std::nullopt;
}

// Integers are accepted as well, but a number in a string is not, even by a lenient reader.
template <typename Json>
std::optional<float> BasicMemberReader<Json>::TakeFloat(const Json& value, NumberRange range) const {
    if (!value.is_number()) return std::nullopt;
    // Beyond this a double no longer rounds to the largest float (half its last step above it).
    constexpr double kBeyondFloat = double{std::numeric_limits<float>::max()} + 0x1p103;
    // The range is checked on the double, before rounding: with a range of 0 to 1, a double of
    // 1.00000001 is refused although it would round to 1 as a float.
    const double number = value.template get<double>();
    // The limit itself is refused too: it lies exactly halfway and would round to infinity.
    if (!std::isfinite(number) || std::abs(number) >= kBeyondFloat || number < range.min || number > range.max)
        return std::nullopt;
    return static_cast<float>(number);
}

template <typename Json>
std::optional<std::string> BasicMemberReader<Json>::TakeString(const Json& value) const {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.template get_ref<const std::string&>();
    // A marked string stands for something the parser could not hold, so it must not pass as text
    // from the file. The check takes nlohmann::json, hence the wrapping.
    if (JsonText::Unusable(nlohmann::json(text))) return std::nullopt;
    return text;
}

// A lenient reader still accepts 0 or 1 here, but anything else throws, as there is no fallback.
template <typename Json>
bool BasicMemberReader<Json>::Bool(const char* key) const {
    const auto taken = TakeBool(Member(key, "true or false"));
    if (!taken) Fail(key, "expected true or false");
    return *taken;
}

template <typename Json>
bool BasicMemberReader<Json>::Bool(const char* key, bool fallback) const {
    const Json* value = Find(key);
    if (value) {
        if (const auto taken = TakeBool(*value)) return *taken;
    }
    // Reached both for a missing member and for one that was not taken; Refused tells them apart
    // by whether `value` is null.
    return Refused(key, value, "true or false", fallback, fallback ? "true" : "false");
}

template <typename Json>
int32_t BasicMemberReader<Json>::Int(const char* key, WholeRange range) const {
    const Json& value = Member(key, Expected(range));
    if (const auto taken = TakeInt(value, range)) return *taken;
    // With the default range, 3000000000 is reported as not "a 32-bit integer", since calling for
    // "an integer" would puzzle whoever wrote one; 5.5 does get "an integer".
    Fail(key, "expected " + (Unbounded(range) && value.is_number_integer() ? "a 32-bit integer" : Expected(range)));
}

template <typename Json>
int32_t BasicMemberReader<Json>::Int(const char* key, int32_t fallback, WholeRange range) const {
    const Json* value = Find(key);
    if (value) {
        if (const auto taken = TakeInt(*value, range)) return *taken;
        // Gives a strict reader the same wording as the required read. It has to come before
        // Refused, which would say "an integer".
        if (!notes_ && Unbounded(range) && value->is_number_integer()) Fail(key, "expected a 32-bit integer");
    }
    return Refused(key, value, Expected(range), fallback, std::to_string(fallback));
}

template <typename Json>
float BasicMemberReader<Json>::Float(const char* key, NumberRange range) const {
    const Json& value = Member(key, Expected(range));
    if (const auto taken = TakeFloat(value, range)) return *taken;
    Fail(key, "expected " + Expected(range));
}

// The fallback is returned as given, without being checked against `range`.
template <typename Json>
float BasicMemberReader<Json>::Float(const char* key, float fallback, NumberRange range) const {
    const Json* value = Find(key);
    if (value) {
        if (const auto taken = TakeFloat(*value, range)) return *taken;
    }
    return Refused(key, value, Expected(range), fallback, Shown(fallback));
}

template <typename Json>
std::string BasicMemberReader<Json>::String(const char* key) const {
    const auto taken = TakeString(Member(key, "a string"));
    if (!taken) Fail(key, "expected a string");
    return *taken;
}

template <typename Json>
std::string BasicMemberReader<Json>::String(const char* key, const std::string& fallback) const {
    const Json* value = Find(key);
    if (value) {
        if (auto taken = TakeString(*value)) return std::move(*taken);
    }
    return Refused(key, value, "a string", fallback, "\"" + fallback + "\"");
}

// The result is a position in `choices`, so reordering the list at a call changes what its caller
// gets back.
template <typename Json>
int BasicMemberReader<Json>::Choice(const char* key, std::initializer_list<const char*> choices) const {
    const Json& value = Member(key, OneOf(choices));
    if (const auto name = TakeString(value)) {
        const auto found = std::find(choices.begin(), choices.end(), *name);
        if (found != choices.end()) return static_cast<int>(found - choices.begin());
    }
    Fail(key, "expected " + OneOf(choices));
}

// The fallback covers an absent member only, and without a note; a member that is there but
// matches no choice throws from either kind of reader.
template <typename Json>
int BasicMemberReader<Json>::Choice(const char* key, std::initializer_list<const char*> choices, int fallback) const {
    return Has(key) ? Choice(key, choices) : fallback;
}

// Lenient only with both a notes list and a fallback. A null `fallback` makes the read strict even
// in a lenient reader, which is how Colour without a fallback and Colours use it.
template <typename Json>
Color BasicMemberReader<Json>::TakeColour(const Json& value, const std::string& name, const Color* fallback) const {
    const bool lenient = notes_ && fallback;
    if (!value.is_object()) {
        if (!lenient) throw MemberError{name, "expected a colour object with \"r\", \"g\", \"b\" and \"a\""};
        Note(name, JsonText::Describe(Plain(value)), Shown(*fallback));
        return *fallback;
    }
    if (!lenient) {
        // A strict reader over the colour itself, so an error names the channel, as in
        // "m_carColor.r".
        const BasicMemberReader channels(value, name);
        const auto channel = [&](const char* key) {
            const float c = channels.Float(key);
            if (c < 0.0f || c > 1.0f) channels.Fail(key, "expected a number from 0 to 1");
            return c;
        };
        // Braces evaluate from left to right, so with several bad channels the error names the
        // first in r, g, b, a order.
        return Color{channel("r"), channel("g"), channel("b"), channel("a")};
    }
    // Shares the notes list, so a missing or unreadable channel is noted under its own path while
    // the other channels keep what the file held.
    const BasicMemberReader channels(value, name, *notes_);
    const auto channel = [&](const char* key, float standIn) {
        const float c = channels.Float(key, standIn);
        const float kept = std::clamp(c, 0.0f, 1.0f);
        if (kept != c) Note(channels.Name(key), Shown(c), Shown(kept));
        return kept;
    };
    return Color{channel("r", fallback->r), channel("g", fallback->g), channel("b", fallback->b),
                 channel("a", fallback->a)};
}

template <typename Json>
Color BasicMemberReader<Json>::Colour(const char* key) const {
    return TakeColour(Member(key, "a colour"), Name(key), nullptr);
}

template <typename Json>
Color BasicMemberReader<Json>::Colour(const char* key, const Color& fallback) const {
    const Json* value = Find(key);
    if (!value) return Refused(key, value, "a colour", fallback, Shown(fallback));
    return TakeColour(*value, Name(key), &fallback);
}

template <typename Json>
Color BasicMemberReader<Json>::Rgba(const char* key) const {
    const Json& value = Member(key, "[r, g, b, a]");
    // The tests run in this order so that elements are looked at only once the value is known to
    // be an array of four. Failure throws from either kind of reader.
    if (!value.is_array() || value.size() != 4 || !std::all_of(value.begin(), value.end(), [](const Json& c) {
            return c.is_number() && c.template get<double>() >= 0.0 && c.template get<double>() <= 1.0;
        })) {
        Fail(key, "expected [r, g, b, a] with each from 0 to 1");
    }
    return {value[0].template get<float>(), value[1].template get<float>(), value[2].template get<float>(),
            value[3].template get<float>()};
}

// Wraps the member in a reader of its own, so that AsVec3 reports a failure under the member's
// path.
template <typename Json>
Vector3 BasicMemberReader<Json>::Vec3(const char* key) const {
    return BasicMemberReader(Member(key, "[x, y, z]"), Name(key)).AsVec3();
}

template <typename Json>
Vector3 BasicMemberReader<Json>::AsVec3() const {
    const Json& value = *value_;
    if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), [](const Json& c) {
            // The magnitude must stay below 1e6 on each axis: 999999 passes, 1000000 is refused.
            return c.is_number() && std::isfinite(c.template get<double>()) && std::fabs(c.template get<double>()) < 1e6;
        })) {
        Fail("expected [x, y, z] in metres");
    }
    return {value[0].template get<float>(), value[1].template get<float>(), value[2].template get<float>()};
}

template <typename Json>
float BasicMemberReader<Json>::AsFloat(NumberRange range) const {
    const auto taken = TakeFloat(*value_, range);
    if (!taken) Fail("expected " + Expected(range));
    return *taken;
}

// One bad element throws for the whole list, named by its index as in "key[2]".
template <typename Json>
std::vector<Color> BasicMemberReader<Json>::Colours(const char* key) const {
    const Json& array = Member(key, "an array of colours");
    if (!array.is_array()) Fail(key, "expected an array");
    std::vector<Color> colours;
    for (size_t i = 0; i < array.size(); ++i)
        colours.push_back(TakeColour(array[i], Name(key) + "[" + std::to_string(i) + "]", nullptr));
    return colours;
}

template <typename Json>
std::vector<float> BasicMemberReader<Json>::Floats(const char* key) const {
    const Json& array = Member(key, "an array of numbers");
    if (!array.is_array()) Fail(key, "expected an array");
    std::vector<float> numbers;
    for (size_t i = 0; i < array.size(); ++i) {
        // The empty range sets no bounds, but TakeFloat still refuses a number too large for a
        // float.
        const auto taken = TakeFloat(array[i], {});
        if (!taken) throw MemberError{Name(key) + "[" + std::to_string(i) + "]", "expected a number"};
        numbers.push_back(*taken);
    }
    return numbers;
}

// The fallback replaces the member as a whole, when it is missing or no array. An array whose
// elements were all left out gives an empty list, not the fallback.
template <typename Json>
std::vector<std::string> BasicMemberReader<Json>::Strings(const char* key,
                                                          const std::vector<std::string>& fallback) const {
    const Json* value = Find(key);
    if (!value || !value->is_array()) return Refused(key, value, "an array of strings", fallback, Shown(fallback));
    std::vector<std::string> strings;
    for (size_t i = 0; i < value->size(); ++i) {
        const std::string element = Name(key) + "[" + std::to_string(i) + "]";
        if (auto taken = TakeString((*value)[i]))
            strings.push_back(std::move(*taken));
        else
            Note(element, JsonText::Describe(Plain((*value)[i])), "nothing (left out)");
    }
    return strings;
}

// The child writes to the same notes list, so notes from all depths end up together in the order
// of reading.
template <typename Json>
BasicMemberReader<Json> BasicMemberReader<Json>::Object(const char* key) const {
    const Json& value = Member(key, "an object");
    if (!value.is_object()) Fail(key, "expected an object");
    return notes_ ? BasicMemberReader(value, Name(key), *notes_) : BasicMemberReader(value, Name(key));
}

// Only absence gives nullopt; a member that is there but is no object throws, from a lenient
// reader too.
template <typename Json>
std::optional<BasicMemberReader<Json>> BasicMemberReader<Json>::ObjectIfAny(const char* key) const {
    if (!Has(key)) return std::nullopt;
    return Object(key);
}

// `optional` excuses absence only: a member holding null or anything else but an array still
// throws. The elements' own types are left to the caller.
template <typename Json>
std::vector<BasicMemberReader<Json>> BasicMemberReader<Json>::Elements(const char* key, bool optional) const {
    if (optional && !Has(key)) return {};
    const Json& array = Member(key, "a list");
    if (!array.is_array()) Fail(key, "expected a list");
    std::vector<BasicMemberReader> elements;
    elements.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        const std::string element = Name(key) + "[" + std::to_string(i) + "]";
        elements.push_back(notes_ ? BasicMemberReader(array[i], element, *notes_) : BasicMemberReader(array[i], element));
    }
    return elements;
}

template <typename Json>
std::vector<BasicMemberReader<Json>> BasicMemberReader<Json>::Objects(const char* key) const {
    // Rules out both cases in which ObjectsIfAny returns nullopt, absent and not an array, so the
    // dereference below has a value.
    if (!Member(key, "an array of objects").is_array()) Fail(key, "expected an array");
    return *ObjectsIfAny(key);
}

template <typename Json>
std::optional<std::vector<BasicMemberReader<Json>>> BasicMemberReader<Json>::ObjectsIfAny(const char* key) const {
    const Json* array = Find(key);
    if (!array) return std::nullopt;
    if (!array->is_array()) {
        // Nothing is noted here, so the caller can't tell this from an absent member by the result
        // alone.
        if (notes_) return std::nullopt;
        Fail(key, "expected an array");
    }
    std::vector<BasicMemberReader> objects;
    for (const BasicMemberReader& element : Elements(key)) {
        // Kept elements hold on to their index in the file: from [{}, 5, {}] come the readers
        // key[0] and key[2], so later messages still point to the right place.
        if (element.json().is_object())
            objects.push_back(element);
        else if (notes_)
            Note(element.path_, JsonText::Describe(Plain(element.json())), "nothing (left out)");
        else
            element.Fail("expected an object");
    }
    return objects;
}

// The member templates are defined in this file, so they exist for other files only through these
// instantiations. A further JSON type needs a line here and its extern declaration in the header.
template class BasicMemberReader<nlohmann::json>;
template class BasicMemberReader<FloatJson>;
