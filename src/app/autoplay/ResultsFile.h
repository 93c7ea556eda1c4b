#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The results file of an autoplayed run (--results-json): a JSON array of races, as a sweep
// reads back each of its runs'.
struct ResultsFile {
    // nullopt when the text is not a JSON array, or nests deeper than JsonText allows.
    static std::optional<nlohmann::json> Parse(const std::string& text);
    // Only a regular file below File::kReadLimit is read.
    static std::optional<nlohmann::json> Read(const std::string& path);
};
