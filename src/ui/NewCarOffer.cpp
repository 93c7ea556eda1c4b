/*
 * Picks the first candidate missing from the stored text. Choose does not store its pick, so the
 * caller must Record it or the same car comes up again.
 */
#include "ui/NewCarOffer.h"

#include "economy/PreferenceKeys.h"
#include "platform/storage/Preferences.h"

#include <algorithm>

std::optional<std::string> NewCarOffer::Choose(const std::vector<std::string>& candidates) {
    const std::string offered = Preferences::GetString(PreferenceKeys::kSkipedCars, "");
    const auto fresh = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const std::string& id) { return offered.find(id) == std::string::npos; });
    if (fresh != candidates.end()) return *fresh;
    if (offered.empty()) return std::nullopt;
    // With a and b both stored and no other candidate, the list is emptied and a is offered again.
    Preferences::SetString(PreferenceKeys::kSkipedCars, "");
    if (candidates.empty()) return std::nullopt;
    return candidates.front();
}

void NewCarOffer::Record(const std::string& id) {
    const std::string offered = Preferences::GetString(PreferenceKeys::kSkipedCars, "");
    Preferences::SetString(PreferenceKeys::kSkipedCars, offered + id + "\n");
}
