#pragma once

#include "platform/tween/TweenValue.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Named options of one tween call, e.g.
//   TweenArgs().Set("position", p).Set("time", 2).Set("easetype", "linear")
// Keys are matched without regard to case; setting a key again replaces its value.
class TweenArgs {
public:
    TweenArgs() = default;
    TweenArgs(std::initializer_list<std::pair<std::string_view, TweenValue>> entries);

    TweenArgs& Set(std::string_view key, TweenValue value);

    const TweenValue* Find(std::string_view key) const;

    // Typed reads. A value of the wrong type is reported (naming the key) and read as absent.
    std::optional<float> Number(std::string_view key) const;
    template <class T>
    std::optional<T> Get(std::string_view key, std::string_view expected) const {
        const TweenValue* v = Find(key);
        if (!v) return std::nullopt;
        if (const T* t = v->If<T>()) return *t;
        ReportWrongType(key, expected);
        return std::nullopt;
    }
    void ReportWrongType(std::string_view key, std::string_view expected) const;
    // "amount" as a Vector3, with any of "x", "y", "z" given on their own taking precedence.
    std::optional<Vector3> Axes() const;

    // Keys no tween reads are usually typos: report them for the call named `method`.
    void ReportUnknownKeys(std::string_view method) const;

private:
    std::vector<std::pair<std::string, TweenValue>> entries_;
};
