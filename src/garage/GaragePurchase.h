#pragma once

#include "economy/CarModel.h"
#include "platform/core/Math.h"

#include <cstdint>

// What the garage sells for its money and what a sale changes: a car, its paint, and one step
// of its torque, top speed or handling up to the stat's ceiling. Money equal to the price
// covers it. The garage, the autoplay's shopper and the campaign's report all price and step a
// car by these rules, so a car reads the same to each of them.
//
// A sale changes the car model and gives the garage money after it; the garage then writes
// both to the save: a bought car joins the owned cars and becomes the current one, a painted
// or upgraded car's entry is replaced by CarModel::ToSaveStats().
class GaragePurchase {
public:
    enum class Stat { Torque, TopSpeed, Handling };
    // In the order the garage lists them, which is also the order ties go by.
    static constexpr Stat kStats[] = {Stat::Torque, Stat::TopSpeed, Stat::Handling};

    enum class Verdict {
        Sold,
        NoMoney,    // the money is below the price: the garage shows its no-money panel
        Owned,      // a car owned already is not sold again
        AtCeiling,  // the stat has reached its ceiling: nothing more to sell, nothing charged
    };
    struct Sale {
        Verdict verdict = Verdict::NoMoney;
        int32_t price = 0;
        // The garage money after: less the price when sold, otherwise as it was.
        int32_t money = 0;

        bool sold() const { return verdict == Verdict::Sold; }
    };

    static int32_t CarPrice(const CarModel& car) { return car.price; }
    static int32_t PaintPrice(const CarModel& car) { return car.colorPrice; }
    // One step of any of the three stats costs the same.
    static int32_t UpgradePrice(const CarModel& car) { return car.statsUpgradePrice; }
    static bool Covers(int32_t money, int32_t price) { return money >= price; }

    static float Value(const CarModel& car, Stat stat);
    static float Floor(const CarModel& car, Stat stat);
    static float Ceiling(const CarModel& car, Stat stat);
    // A tenth of the stat's range for torque and top speed, a quarter for handling.
    static float Step(const CarModel& car, Stat stat);
    static bool AtCeiling(const CarModel& car, Stat stat);
    // How far the stat stands from its floor towards its ceiling: 0 at the floor, 1 at the
    // ceiling (more once a step went past it); 1 for a stat with no range.
    static float Level(const CarModel& car, Stat stat);
    // The steps the garage sells before the stat reaches its ceiling.
    static int StepsToCeiling(const CarModel& car, Stat stat);
    // What every step left on all three stats costs together.
    static int32_t FullUpgradePrice(const CarModel& car);

    static Sale BuyCar(const CarModel& car, bool owned, int32_t money);
    // Sold: `color` becomes the car's own paint.
    static Sale Paint(CarModel& car, Color color, int32_t money);
    // One step of `stat`. The money is asked for first, also of a stat at its ceiling. The
    // value is not clamped: a step may pass the ceiling, and then no more are sold.
    static Sale Upgrade(CarModel& car, Stat stat, int32_t money);
};
