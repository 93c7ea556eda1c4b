#pragma once

#include <string>

class GarageController;
struct Placement;

// How the autoplay spends the garage money.
enum class GaragePolicy {
    // Races straight on.
    None,
    // Raises the least upgraded stat of the car shown, by its share of its range; ties go to
    // torque, then top speed, then handling. All three cost the car's one upgrade price, so
    // this buys upgrades while the money covers that price.
    Upgrade,
    // As Upgrade; once the car shown is fully upgraded, buys the first car of the browsing
    // order not yet owned when the money covers its price, then upgrades that one.
    Buy,
};

// The autoplay's garage choices, one tap at a time, read from what the garage shows.
struct GarageShopper {
    enum class Step { Race, RaiseTorque, RaiseTopSpeed, RaiseHandling, NextCar, PrevCar, BuyCar };

    static Step Next(GaragePolicy policy, const GarageController& garage);
    // The garage's button that takes the step.
    static const Placement& ButtonOf(Step step);
    // For the results: "torque", "car", ...
    static const char* Name(Step step);

    static bool ParsePolicy(const std::string& text, GaragePolicy& policy);
    static const char* Name(GaragePolicy policy);
};
