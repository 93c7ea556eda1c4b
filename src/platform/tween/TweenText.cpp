/*
 * Lowers and compares text byte by byte, so only single-byte letters the C locale knows are
 * folded.
 */
#include "platform/tween/TweenText.h"

#include <algorithm>
#include <cctype>

namespace {
// std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
char LowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

std::string TweenText::Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), LowerChar);
    return out;
}

bool TweenText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}
