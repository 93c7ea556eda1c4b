#include "platform/storage/JsonMembers.h"

#include "platform/storage/JsonText.h"

#include <algorithm>
#include <optional>

namespace {

constexpr size_t kNone = std::string_view::npos;

size_t SkipSpace(std::string_view text, size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    return at;
}

// One past the quote that closes the string opening at `at`, or kNone when it never closes.
size_t StringEnd(std::string_view text, size_t at) {
    for (size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return kNone;
}

struct Key {
    std::string_view raw;  // between the quotes
    size_t valueStart;     // just after the colon
};

// `"key"` then `:` at `at`.
std::optional<Key> KeyAt(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    const size_t end = StringEnd(text, at);
    if (end == kNone) return std::nullopt;
    const size_t colon = SkipSpace(text, end);
    if (colon >= text.size() || text[colon] != ':') return std::nullopt;
    return Key{text.substr(at + 1, end - at - 2), colon + 1};
}

std::optional<std::string> Decoded(std::string_view raw) {
    const JsonText::Parsed parsed = JsonText::Parse("\"" + std::string(raw) + "\"");
    if (parsed.root && parsed.root->is_string()) return parsed.root->get<std::string>();
    return std::nullopt;
}

struct Walked {
    size_t end;  // the `,` or `}` that ends the value, or where the walk stopped
    bool sound;  // every string and bracket closed, and closed by its own kind
};

Walked WalkValue(std::string_view text, size_t at) {
    std::vector<char> open;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const size_t end = StringEnd(text, i);
            if (end == kNone) return {text.size(), false};
            i = end - 1;
        } else if (c == '[' || c == '{') {
            open.push_back(c);
        } else if (c == ']' || c == '}') {
            if (open.empty()) return {i, c == '}'};
            if ((c == ']') != (open.back() == '[')) return {i, false};
            open.pop_back();
        } else if (c == ',' && open.empty()) {
            return {i, true};
        }
    }
    return {text.size(), false};
}

// Where the next member's key starts in [from, until), or kNone.
size_t NextMember(std::string_view text, size_t from, size_t until, const std::vector<std::string_view>& keys) {
    until = std::min(until, text.size());
    for (size_t i = from; i < until; ++i) {
        size_t quote = i;
        if (keys.empty()) {
            if (text[i] != ',') continue;
            quote = SkipSpace(text, i + 1);
        } else if (text[i] != '"') {
            continue;
        }
        const std::optional<Key> key = KeyAt(text, quote);
        if (key && (keys.empty() || std::find(keys.begin(), keys.end(), key->raw) != keys.end())) return quote;
    }
    return kNone;
}

}  // namespace

JsonMembers::Scan JsonMembers::Find(std::string_view text, const std::vector<std::string_view>& keys) {
    Scan scan;
    size_t at = SkipSpace(text, 0);
    if (at >= text.size() || text[at] != '{') return scan;
    ++at;
    for (;;) {
        at = SkipSpace(text, at);
        if (at >= text.size()) break;
        if (text[at] == ',') {
            ++at;
            continue;
        }
        const std::optional<Key> key = text[at] == '}' ? std::nullopt : KeyAt(text, at);
        if (!key) {
            // The end of the object, or no key where one should be: go on only where a member follows.
            at = NextMember(text, at + 1, text.size(), keys);
            if (at == kNone) break;
            continue;
        }
        scan.object = true;
        const size_t start = SkipSpace(text, key->valueStart);
        const Walked walked = WalkValue(text, start);
        size_t end = walked.sound ? walked.end : text.size();
        // A sound value is trusted unless it runs into one of the keys the reader knows.
        if (!walked.sound || !keys.empty()) end = std::min(end, NextMember(text, start, end, keys));
        // A member whose own name is damaged (a bad escape, bytes that are not UTF-8) is no
        // member a reader could ask for: it is left out, and its value with it.
        if (std::optional<std::string> name = Decoded(key->raw))
            scan.members.push_back({std::move(*name), text.substr(start, end - start)});
        at = end;
    }
    return scan;
}
