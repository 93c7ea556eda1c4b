#include "platform/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// The browser build's standard library has no float std::to_chars or std::from_chars. The C
// library's conversions are exact, and the browser's locale is always "C".

namespace {

// value = 0.digits x 10^exponent with the fewest digits that read back as `value`.
void ShortestDigits(float value, std::string& digits, int& exponent) {
    char text[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value || precision == 9) break;
    }
    // "d.ddde±x"
    const char* e = text;
    while (*e != 'e') ++e;
    digits.clear();
    for (const char* c = text; c != e; ++c)
        if (std::isdigit(static_cast<unsigned char>(*c))) digits += *c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = std::atoi(e + 1) + 1;
}

std::string Plain(float value, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent <= 0) return "0." + std::string(static_cast<size_t>(-exponent), '0') + digits;
    if (exponent >= count) {
        // A whole number is written exactly, as std::to_chars does: 240823472, not 240823470.
        char text[48];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    return digits.substr(0, static_cast<size_t>(exponent)) + "." + digits.substr(static_cast<size_t>(exponent));
}

std::string Scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char power[8];
    std::snprintf(power, sizeof power, "e%c%02d", exponent - 1 < 0 ? '-' : '+', std::abs(exponent - 1));
    return text + power;
}

}  // namespace

std::string FloatText::Shortest(float value) {
    if (std::isnan(value)) return "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0.0f) return sign + "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const std::string plain = Plain(std::fabs(value), digits, exponent);
    const std::string scientific = Scientific(digits, exponent);
    return sign + (scientific.size() < plain.size() ? scientific : plain);
}

bool FloatText::ReadWhole(std::string_view text, double& value) {
    // strtod would also take spaces, a '+' and hexadecimal, which the desktop build refuses.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    return errno != ERANGE && end == copy.c_str() + copy.size();
}
