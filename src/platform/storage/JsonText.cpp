#include "platform/storage/JsonText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

const std::string kOverflowMark = std::string(1, '\0') + "number:";

bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

bool Overflows(const std::string& token) {
    errno = 0;
    const double value = std::strtod(token.c_str(), nullptr);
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

std::optional<std::string> JsonText::OverflowedNumber(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.compare(0, kOverflowMark.size(), kOverflowMark) != 0) return std::nullopt;
    return text.substr(kOverflowMark.size());
}

std::string JsonText::Describe(const nlohmann::json& value) {
    if (const auto number = OverflowedNumber(value)) return *number;
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    constexpr size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}
