#pragma once

#include <optional>
#include <string>
#include <vector>

// Which car the new-car screen offers after a level. Cars offered before, claimed or declined,
// are kept in the preference string "skipedCars", each followed by a line break; once every
// candidate has been offered the list starts over.
class NewCarOffer {
public:
    // `candidates`: shop ids in the shop table's order. An id occurring anywhere in the stored
    // text counts as offered before, also as part of a longer id. None when there is no candidate.
    static std::optional<std::string> Choose(const std::vector<std::string>& candidates);
    static void Record(const std::string& id);
};
