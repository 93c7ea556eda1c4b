/*
 * Lets JSON with oversized numbers or damaged members still be read, and words such values for
 * messages. Prepare rewrites a number too large for a double into a marked string. ParseObject,
 * when the text fails as a whole, parses its members one by one and stores a marked string for
 * those that fail. OverflowedNumber and DamagedText recognise the two marks again, and Describe
 * relies on them to tell marked values from ordinary strings.
 */
#include "platform/storage/JsonText.h"

#include "platform/storage/JsonMembers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Both marks open with a null character, which ordinary text hardly starts with. It is built
// separately because a literal starting with \0 would convert to an empty std::string.
const std::string kOverflowMark = std::string(1, '\0') + "number:";
const std::string kDamagedMark = std::string(1, '\0') + "text:";
// Enough of a damaged member's text to show what it held.
constexpr size_t kDamagedKept = 64;

std::optional<std::string> Marked(const nlohmann::json& value, const std::string& mark) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.compare(0, mark.size(), mark) != 0) return std::nullopt;
    return text.substr(mark.size());
}

// Printable ASCII as it is, any other byte as \xNN: the text may not be UTF-8.
std::string Printable(const std::string& text) {
    std::string shown;
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        }
    }
    return shown;
}

bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

bool Overflows(const std::string& token) {
    errno = 0;
    const double value = std::strtod(token.c_str(), nullptr);
    // strtod may report ERANGE for tiny numbers as well, so the infinity test is needed: 1e400
    // overflows, while 1e-400 does not.
    return errno == ERANGE && std::isinf(value);
}

}  // namespace

std::optional<std::string> JsonText::Prepare(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            // An escaped character is copied along with its backslash, so \" does not end the
            // string.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::kMaxDepth) return std::nullopt;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && NumberChar(text[end])) ++end;
            const std::string token = text.substr(i, end - i);
            if (Overflows(token)) {
                out += "\"\\u0000number:" + token + "\"";
                i = end - 1;
                continue;
            }
            out += token;
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

std::string JsonText::TooDeep() { return "nested deeper than " + std::to_string(kMaxDepth) + " levels"; }

JsonText::ParsedObject JsonText::ParseObject(const std::string& text, const std::vector<std::string_view>& keys) {
    Parsed whole = Parse(text);
    if (whole.root) return {std::move(whole.root), "", false};
    const JsonMembers::Scan scan = JsonMembers::Find(text, keys);
    if (!scan.object) return {std::nullopt, std::move(whole.error), false};
    nlohmann::json root = nlohmann::json::object();
    for (const JsonMembers::Member& member : scan.members) {
        Parsed value = Parse(std::string(member.value));
        // A repeated key keeps its last value. A value that does not parse is replaced by its
        // first 64 bytes behind the mark, so the other members survive.
        root[member.key] = value.root ? std::move(*value.root)
                                      : nlohmann::json(kDamagedMark + std::string(member.value.substr(0, kDamagedKept)));
    }
    return {std::move(root), std::move(whole.error), true};
}

std::optional<std::string> JsonText::OverflowedNumber(const nlohmann::json& value) {
    return Marked(value, kOverflowMark);
}

std::optional<std::string> JsonText::DamagedText(const nlohmann::json& value) { return Marked(value, kDamagedMark); }

std::optional<nlohmann::json> JsonText::NumberInString(const nlohmann::json& value) {
    if (!value.is_string() || Unusable(value)) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
    Parsed number = Parse(text);
    if (!number.root || !number.root->is_number()) return std::nullopt;
    return std::move(number.root);
}

std::string JsonText::Describe(const nlohmann::json& value) {
    constexpr size_t kLongest = 40;
    const auto shortened = [&](std::string text) {
        return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
    };
    if (const auto number = OverflowedNumber(value)) return *number;
    if (auto damaged = DamagedText(value)) {
        // Text cut off at the next key can still carry the comma and spaces before it: "[1, 2, "
        // is shown as "[1, 2".
        while (!damaged->empty() && std::string_view(" \t\r\n,").find(damaged->back()) != std::string_view::npos)
            damaged->pop_back();
        return (damaged->empty() ? "nothing" : shortened(Printable(*damaged))) + " (not valid JSON)";
    }
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    // The output is pure ASCII, so cutting at 40 bytes cannot split a character, and the replace
    // handler keeps invalid UTF-8 from throwing.
    return shortened(value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
}
