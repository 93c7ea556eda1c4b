#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// JSON from files a person or an old version may have written. A number too large for a
// double does not make the whole text unreadable: it is kept as a marked string, so the
// reader can fall back for that member alone and say what it held.
struct JsonText {
    // Deeper nesting than any of the game's files has is refused, so no reader recurses without end.
    static constexpr int kMaxDepth = 64;

    struct Parsed {
        std::optional<nlohmann::json> root;
        std::string error;  // empty when root is set
    };
    static Parsed Parse(const std::string& text);

    // The number's text when `value` stands for a number the parser could not hold.
    static std::optional<std::string> OverflowedNumber(const nlohmann::json& value);
    // What a member held, short enough for a log line: 5000.5, "abc", an array, an object.
    static std::string Describe(const nlohmann::json& value);
};
