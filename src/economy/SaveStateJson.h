#pragma once

#include "economy/SaveState.h"

#include <optional>
#include <string>

namespace SaveManger {

struct SaveStateParse {
    std::optional<SaveState> state;
    std::string error;  // empty when state is set
};

// The save file's text form: compact JSON, members in declaration order.
struct SaveStateJson {
    static std::string Write(const SaveState& state);
    // A member that is absent reads as a fresh SaveState's value (an absent car-entry
    // member as a CarModel's default); a member of the wrong type makes the text unreadable.
    static SaveStateParse Read(const std::string& text);
};

}  // namespace SaveManger
