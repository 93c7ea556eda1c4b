#pragma once

#include <string>
#include <vector>

// What a finished race pays: the level money by place, the money advert's offer, the
// level-done screen's coin bonuses, and which unique reward car it offers and grants.
class RaceOutcome {
public:
    // `place` is the finishing place, 1 = first; places past sixth pay as fourth.
    static int MoneyForPlace(int levelMoney, int place);
    // What the money advert pays on top of the place money: three times it.
    static int MoreMoneyOffer(int levelMoney);
    // The two coin bonuses, from the coins picked up on the level: the larger one an advert pays.
    static int MoreCoins(int coinsPickedUp);
    static int LessCoins(int coinsPickedUp);

    struct UniqueCarOffer {
        // The car to picture; empty: no offer this time.
        std::string car;
        // Where the next offer starts in the list of unique cars.
        int cursor;
    };
    // On every other money display (`oddDisplay`), the car at `cursor`, or past a won one the next
    // still to win; a cursor past the list starts it again without an offer.
    static UniqueCarOffer OfferUniqueCar(const std::vector<std::string>& uniqueCars,
                                         const std::vector<std::string>& won, bool oddDisplay, int cursor);
    // The car a watched advert grants: the one the offer pictured while it is still to win, else
    // the first still to win; empty when every car is won.
    static std::string UniqueCarToGrant(const std::vector<std::string>& uniqueCars,
                                        const std::vector<std::string>& won, const std::string& offered);
};
