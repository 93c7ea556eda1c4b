#pragma once

#include <string>

// Money as the screens show it: four or more digits become thousands with a "K".
inline std::string MoneyText(int amount) {
    const std::string digits = std::to_string(amount);
    return digits.size() > 3 ? std::to_string(amount / 1000) + "K" : digits;
}
