#pragma once

class Money;

// The level-done screen's coin bonus (its amounts are RaceOutcome's): paid once a level into the
// coin wallet, however often its choices are tapped, and written to the preference store.
class CoinBonus {
public:
    bool paid() const { return paid_; }
    // `wallet` may be none: the bonus is then lost, with an error.
    void Pay(Money* wallet, int amount);

private:
    bool paid_ = false;
};
