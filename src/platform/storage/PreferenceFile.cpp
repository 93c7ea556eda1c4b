/*
 * Turns preference text into a typed map and back, without touching the disk. Parse lets JsonText
 * read the text, then sends each item through Convert, which either fills a variant or says why it
 * cannot, so a refused item costs only its own key. Write goes the other way and passes floats
 * through ForFile. No state is kept between calls.
 */
#include "platform/storage/PreferenceFile.h"

#include "platform/core/FloatText.h"
#include "platform/storage/JsonText.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

using nlohmann::json;

// The shortest decimal that reads back as the same float, so the file says 0.1, not 0.10000000149.
double ForFile(float value) {
    double shortest = 0;
    FloatText::ReadWhole(FloatText::Shortest(value), shortest);
    // 0.1f has the shortest text "0.1", read as the double 0.1, which narrows back to 0.1f and is
    // used. A result that does not narrow back to the same float gives way to the plain widening,
    // which is exact.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// Why the value cannot be loaded, or nullopt when it can.
std::optional<std::string> Convert(const json& value, PreferenceValue& out) {
    if (JsonText::OverflowedNumber(value)) return "number out of range";
    if (JsonText::DamagedText(value)) return "not valid JSON";
    if (value.is_number_integer()) {
        // Non-negative integers may be held unsigned, so each kind is compared in its own 64-bit
        // type before narrowing: 2147483647 passes, 2147483648 is refused.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t{std::numeric_limits<int>::max()}
                                       : value.get<int64_t>() < std::numeric_limits<int>::min() ||
                                             value.get<int64_t>() > std::numeric_limits<int>::max())
            return "integer out of range";
        out = value.get<int>();
    } else if (value.is_number_float()) {
        // Beyond this a double no longer rounds to the largest float (half its last step above it).
        constexpr double kBeyondFloat = double{std::numeric_limits<float>::max()} + 0x1p103;
        // Checked before the narrowing below: 3.4028235e38 lies just above the largest float yet
        // still rounds to it, while 3.5e38 is refused.
        if (std::abs(value.get<double>()) >= kBeyondFloat) return "number out of range";
        out = value.get<float>();
    } else if (value.is_string()) {
        out = value.get<std::string>();
    } else {
        // Booleans, null, arrays and nested objects end here.
        return std::string("unsupported value type ") + value.type_name() + " (expected an integer, float or string)";
    }
    return std::nullopt;
}

}  // namespace

PreferenceFile::Parsed PreferenceFile::Parse(const std::string& text) {
    Parsed result;
    JsonText::ParsedObject parsed = JsonText::ParseObject(text);
    if (!parsed.root) {
        result.error = std::move(parsed.error);
        return result;
    }
    if (!parsed.root->is_object()) {
        result.error = "expected a JSON object of key -> value";
        return result;
    }
    // Goes in before the loop, so it heads the list and leaves `dropped` non-empty even when every
    // value that was read converts.
    if (parsed.damaged) result.dropped.push_back("not valid JSON as a whole (" + parsed.error + "); read key by key");
    for (const auto& [key, item] : parsed.root->items()) {
        PreferenceValue value;
        if (auto problem = Convert(item, value)) {
            // A damaged value says so itself.
            const std::string why = JsonText::DamagedText(item) ? "" : " (" + *problem + ")";
            result.dropped.push_back("\"" + key + "\": held " + JsonText::Describe(item) + why + "; used the default");
            continue;
        }
        result.values.emplace(key, std::move(value));
    }
    return result;
}

// Strings and keys must be UTF-8, or dump throws; a NaN or infinity would be written as null,
// which Convert refuses on the next load.
std::string PreferenceFile::Write(const std::map<std::string, PreferenceValue>& values) {
    json root = json::object();
    for (const auto& [key, value] : values) {
        if (const float* number = std::get_if<float>(&value))
            root[key] = ForFile(*number);
        else
            std::visit([&root, &name = key](const auto& v) { root[name] = v; }, value);
    }
    return root.dump(2) + "\n";
}
