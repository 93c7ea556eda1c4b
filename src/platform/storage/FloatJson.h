#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// JSON of the save file and the car catalogue: members stay in the order they were
// written, and numbers are 32-bit floats, so a float prints as its shortest text and
// reads back to the same bits.
using FloatJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
