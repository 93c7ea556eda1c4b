#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using PreferenceValue = std::variant<int, float, std::string>;

// The preference store's file: one JSON object of key -> integer, float or string.
struct PreferenceFile {
    struct Parsed {
        std::map<std::string, PreferenceValue> values;
        // A value the store cannot hold, or whose text is damaged, leaves its key out alone:
        // "\"key\": held <what> (<why>); used the default". A text damaged in some values is
        // read key by key, and says so in a line of its own.
        std::vector<std::string> dropped;
        // Set when the text does not open a JSON object: nothing of it is usable.
        std::optional<std::string> error;
    };
    static Parsed Parse(const std::string& text);
    // Floats as their shortest decimal, so the file says 0.1, not 0.10000000149.
    static std::string Write(const std::map<std::string, PreferenceValue>& values);
};
