#pragma once

#include <string>
#include <string_view>

// Numbers as text without the C library's locale: the shortest text that reads back to the same
// float (as std::to_chars writes it: plain or with an exponent, whichever is shorter), and a
// decimal number read whole.
namespace FloatText {

std::string Shortest(float value);
// True when all of `text` is one number (no spaces, no leading '+'); `value` then holds it.
bool ReadWhole(std::string_view text, double& value);

}  // namespace FloatText
