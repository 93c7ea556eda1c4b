/*
 * Thin wrappers over to_chars and from_chars.
 */
#include "platform/core/FloatText.h"

#include <charconv>

std::string FloatText::Shortest(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

bool FloatText::ReadWhole(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first unusable character, so "1.5x" leaves 1.5 in value yet returns
    // false.
    return error == std::errc() && last == end;
}
