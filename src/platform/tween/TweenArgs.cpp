/*
 * Stores a tween call's named options in a flat list and reads them back by type. Set() is the one
 * way in, also for the constructor, and stores keys in lower case; the reads search the list in
 * order through Find(). A missing option reads as absent without a word, while one of the wrong
 * type is logged and then reads as absent, so callers keep their defaults either way.
 */
#include "platform/tween/TweenArgs.h"

#include "platform/log/Debug.h"
#include "platform/tween/TweenText.h"

#include <algorithm>
#include <array>

namespace {
// Entries must be in lower case: ReportUnknownKeys() compares them exactly with the lowered keys
// that Set() stores. A new option needs an entry here and a larger array size.
constexpr std::array<std::string_view, 23> kKnownKeys = {
    "position", "rotation", "x",          "y",        "z",        "amount",         "time",
    "delay",    "speed",    "easetype",   "looptype", "islocal",  "looktarget",     "looktime",
    "from",     "to",       "onupdate",   "oncomplete", "onupdatetarget", "oncompletetarget", "alpha",
    "scale",    "includechildren",
};
}  // namespace

TweenArgs::TweenArgs(std::initializer_list<std::pair<std::string_view, TweenValue>> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
}

TweenArgs& TweenArgs::Set(std::string_view key, TweenValue value) {
    std::string lower = TweenText::Lower(key);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == lower; });
    if (it != entries_.end())
        it->second = std::move(value);
    else
        entries_.emplace_back(std::move(lower), std::move(value));
    return *this;
}

// The pointer leads into the list, so a later Set() may leave it dangling.
const TweenValue* TweenArgs::Find(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (TweenText::EqualsIgnoreCase(k, key)) return &v;
    return nullptr;
}

std::optional<float> TweenArgs::Number(std::string_view key) const {
    const TweenValue* v = Find(key);
    if (!v) return std::nullopt;
    if (auto n = v->AsNumber()) return n;
    ReportWrongType(key, "a number");
    return std::nullopt;
}

// With "amount" (1, 2, 3) and "y" 5 the result is (1, 5, 3); with "y" alone it is (0, 5, 0). It is
// empty when no usable option was given.
std::optional<Vector3> TweenArgs::Axes() const {
    std::optional<Vector3> axes = Get<Vector3>("amount", "a Vector3");
    constexpr std::string_view kAxisKeys[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        if (auto n = Number(kAxisKeys[axis])) {
            if (!axes) axes = Vector3::zero;
            (*axes)[axis] = *n;
        }
    }
    return axes;
}

void TweenArgs::ReportWrongType(std::string_view key, std::string_view expected) const {
    const TweenValue* v = Find(key);
    Debug::LogError("tween option '" + std::string(key) + "' is a " + std::string(v ? v->TypeName() : "missing value") +
                    ", expected " + std::string(expected) + "; option ignored");
}

void TweenArgs::ReportUnknownKeys(std::string_view method) const {
    for (const auto& entry : entries_)
        if (std::find(kKnownKeys.begin(), kKnownKeys.end(), entry.first) == kKnownKeys.end())
            Debug::LogWarning(std::string(method) + ": unknown tween option '" + entry.first + "' ignored");
}
