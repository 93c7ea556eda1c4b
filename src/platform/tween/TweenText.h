#pragma once

#include <string>
#include <string_view>

// Option keys and curve names are matched without regard to case.
struct TweenText {
    static std::string Lower(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};
