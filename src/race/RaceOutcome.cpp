/*
 * Works out what a race pays and which unique car it offers or grants. It stores nothing: the
 * caller passes in the cars won and the cursor, and must keep the returned cursor for the next
 * offer. Whole-number sums go through SaturatedAdd, with products taken in 64 bits so that they
 * can't wrap first.
 */
#include "race/RaceOutcome.h"

#include "economy/SaturatedAdd.h"
#include "platform/log/Debug.h"

#include <algorithm>
#include <cstdint>

namespace {
bool IsWon(const std::vector<std::string>& won, const std::string& id) {
    return std::find(won.begin(), won.end(), id) != won.end();
}
}  // namespace

int RaceOutcome::MoneyForPlace(int levelMoney, int place) {
    // The fractional factors truncate, as the money always has.
    const auto scaled = [levelMoney](float factor) { return static_cast<int>(static_cast<float>(levelMoney) * factor); };
    // For a levelMoney of 101, places 1, 2, 3, 5 and 6 pay 303, 202, 151, 75 and 50. Place 4 takes
    // the default and pays 101.
    switch (place) {
        case 1: return SaturatedAdd(0, int64_t{levelMoney} * 3);
        case 2: return SaturatedAdd(0, int64_t{levelMoney} * 2);
        case 3: return scaled(1.5f);
        case 5: return scaled(0.75f);
        case 6: return scaled(0.5f);
        default: return levelMoney;
    }
}

int RaceOutcome::MoreMoneyOffer(int levelMoney) { return SaturatedAdd(0, int64_t{levelMoney} * 3); }

int RaceOutcome::MoreCoins(int coinsPickedUp) { return SaturatedAdd(900, int64_t{coinsPickedUp} * 3); }

int RaceOutcome::LessCoins(int coinsPickedUp) { return SaturatedAdd(300, coinsPickedUp); }

RaceOutcome::UniqueCarOffer RaceOutcome::OfferUniqueCar(const std::vector<std::string>& uniqueCars,
                                                        const std::vector<std::string>& won, bool oddDisplay,
                                                        int cursor) {
    if (!oddDisplay || won.size() >= uniqueCars.size()) return {{}, cursor};
    Debug::Log("AGA1");
    // With three cars, a cursor of 3 offers nothing this time and goes back to 0.
    if (cursor < 0 || cursor >= static_cast<int>(uniqueCars.size())) return {{}, 0};
    Debug::Log("AGA2");
    const auto at = uniqueCars.begin() + cursor;
    if (IsWon(won, *at)) {
        // The cursor moves on to the next car still to win and stays there until it is offered again.
        const auto next = std::find_if(at, uniqueCars.end(), [&](const std::string& id) { return !IsWon(won, id); });
        if (next == uniqueCars.end()) return {{}, cursor};
        return {*next, static_cast<int>(next - uniqueCars.begin())};
    }
    Debug::Log("AGA3");
    // With cars A, B, C, only A won and the cursor at 0, the branch above offers B and returns 1;
    // the next odd display offers B again from here and returns 2.
    return {*at, cursor + 1};
}

std::string RaceOutcome::UniqueCarToGrant(const std::vector<std::string>& uniqueCars,
                                          const std::vector<std::string>& won, const std::string& offered) {
    const auto notWon = [&won](const std::string& id) { return !IsWon(won, id); };
    auto next = std::find(uniqueCars.begin(), uniqueCars.end(), offered);
    // An offered car that is unlisted or already won gives way to the first unwon one in list
    // order; when all are won, the result is empty.
    if (next == uniqueCars.end() || !notWon(*next)) next = std::find_if(uniqueCars.begin(), uniqueCars.end(), notWon);
    return next == uniqueCars.end() ? std::string{} : *next;
}
