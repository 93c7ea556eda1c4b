#pragma once

#include <string>
#include <string_view>
#include <vector>

// Finds the members of a top-level JSON object in a text that may not parse as a whole, so
// that damage in one member's value costs that member alone. Strings are walked with their
// escapes. A value that is no sound JSON structure (a string or bracket left open, a bracket
// closed by the wrong one) ends where the next member begins: the next `,"key":`, or with
// `keys` given, the next `"key":` of one of them, wherever it stands.
struct JsonMembers {
    struct Member {
        std::string key;         // decoded; a member whose key cannot be is left out
        std::string_view value;  // the value's text, as it stands; may be damaged or empty
    };
    struct Scan {
        bool object = false;  // the text opens an object and holds at least one key
        std::vector<Member> members;
    };
    static Scan Find(std::string_view text, const std::vector<std::string_view>& keys = {});
};
