#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one reader of every JSON text the game takes in: files a person or an old version may
// have written, and lines from outside. Nesting deeper than any of the game's files has is
// refused before the parser sees it, so no reader recurses without end. A number too large
// for a double does not make the whole text unreadable: it is kept as a marked string, so the
// reader can fall back for that member alone and say what it held.
struct JsonText {
    static constexpr int kMaxDepth = 64;

    template <typename Json>
    struct ParsedAs {
        std::optional<Json> root;
        std::string error;  // empty when root is set
    };
    using Parsed = ParsedAs<nlohmann::json>;

    static Parsed Parse(const std::string& text) { return ParseAs<nlohmann::json>(text); }
    // For a JSON type of other number or object types (the save's and the catalogue's).
    template <typename Json>
    static ParsedAs<Json> ParseAs(const std::string& text);

    // A top-level object that may be damaged in some members. When the text does not parse as
    // a whole but opens an object, its members are found one by one (JsonMembers, with the
    // reader's `keys` when it knows them) and each is parsed alone: one that does not parse
    // is kept as a marked string holding its text, and `damaged` is set.
    struct ParsedObject {
        std::optional<nlohmann::json> root;  // may be other than an object when the text parsed whole
        std::string error;                   // why the text did not parse whole
        bool damaged = false;
    };
    static ParsedObject ParseObject(const std::string& text, const std::vector<std::string_view>& keys = {});

    // The number's text when `value` stands for a number the parser could not hold.
    static std::optional<std::string> OverflowedNumber(const nlohmann::json& value);
    // The text of a member that did not parse, when `value` stands for one.
    static std::optional<std::string> DamagedText(const nlohmann::json& value);
    // The number a string holds when it is nothing but one number ("3587", "-2", "5.0"):
    // a hand edit's nearby form of a number.
    static std::optional<nlohmann::json> NumberInString(const nlohmann::json& value);
    // A marked string: not a value the file held, whatever a reader expects.
    static bool Unusable(const nlohmann::json& value) { return OverflowedNumber(value) || DamagedText(value); }
    // What a member held, short enough for a log line: 5000.5, "abc", an array, an object.
    static std::string Describe(const nlohmann::json& value);

private:
    // The text with overflowing numbers marked; nullopt when it nests deeper than kMaxDepth.
    static std::optional<std::string> Prepare(const std::string& text);
    static std::string TooDeep();
};

template <typename Json>
JsonText::ParsedAs<Json> JsonText::ParseAs(const std::string& text) {
    const std::optional<std::string> prepared = Prepare(text);
    if (!prepared) return {std::nullopt, TooDeep()};
    try {
        return {Json::parse(*prepared), ""};
    } catch (const typename Json::exception& e) {  // bad syntax, or a number beyond the type's range
        return {std::nullopt, std::string("invalid JSON: ") + e.what()};
    }
}
