#pragma once

#include "economy/CarModel.h"
#include "economy/SaveState.h"

#include <optional>
#include <string>
#include <vector>

namespace SaveManger {

struct SaveStateParse {
    std::optional<SaveState> state;
    std::string error;  // empty when state is set
    // One line per member that was not usable as it stood: "<member>: held <what>; used <value>",
    // after one that says so when the text did not parse as a whole.
    std::vector<std::string> notes;
};

// The save file's text form: compact JSON, members in declaration order.
struct SaveStateJson {
    static std::string Write(const SaveState& state);
    // Member by member: one that is absent, of the wrong type or out of range takes its value
    // in `firstStart` (a car entry's members those of the model's first-start entry, else a
    // CarModel's defaults) and is noted. Car stats are brought into their model's range in
    // `models`; a level index that is not a race level is derived from the level count.
    // Damage in one member's text costs that member alone; only text that does not open a JSON
    // object holding a member, or that parses whole as something else, is unreadable.
    static SaveStateParse Read(const std::string& text, const SaveState& firstStart = {},
                               const std::vector<CarModel>& models = {});
};

}  // namespace SaveManger
