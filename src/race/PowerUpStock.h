#pragma once

// The stock of the three power-ups, kept in the preference store from race to race: firing
// spends one unit, and a watched advert adds two. At zero stock (or below, by any means) a press
// spends nothing and the button offers the advert instead.
class PowerUpStock {
public:
    enum class PowerUp { Nitro, Rocket, Shield };

    // The preference key the stock is kept under.
    static const char* Key(PowerUp powerUp);
    static int Count(PowerUp powerUp);
    // A press: with stock, spends one unit and returns true; without, returns false.
    static bool Fire(PowerUp powerUp);
    // A watched advert's reward: two more units. Returns the new stock.
    static int Reward(PowerUp powerUp);
};
