/*
 * Reads and changes car stats through one table of member pointers, so torque, top speed and
 * handling share the same arithmetic. A sale works out its price first and hands the money back
 * unchanged when it is refused; Paint and Upgrade touch the car model only after their checks have
 * passed. No state is kept here: the caller passes in the car and the money and stores what comes
 * back.
 */
#include "garage/GaragePurchase.h"

namespace {

using Stat = GaragePurchase::Stat;

// Where a stat lives in the car model, and in how many steps the garage sells its range.
struct StatFields {
    float CarModel::*value;
    float CarModel::*floor;
    float CarModel::*ceiling;
    float stepsAcross;
};

// In the order of GaragePurchase::Stat.
constexpr StatFields kFields[] = {
    {&CarModel::m_engineTorque, &CarModel::m_minEngineTorque, &CarModel::m_maxEngineTorque, 10.0f},
    {&CarModel::m_topSpeed, &CarModel::m_minTopSpeed, &CarModel::m_maxTopSpeed, 10.0f},
    {&CarModel::m_wheelStiffness, &CarModel::m_minWheelStiffness, &CarModel::m_maxWheelStiffness, 4.0f},
};

// The enum value is the row index, so a stat added or moved in Stat needs the same change in
// kFields.
const StatFields& FieldsOf(Stat stat) { return kFields[static_cast<int>(stat)]; }

GaragePurchase::Sale Sold(int32_t price, int32_t money) { return {GaragePurchase::Verdict::Sold, price, money - price}; }

}  // namespace

float GaragePurchase::Value(const CarModel& car, Stat stat) { return car.*FieldsOf(stat).value; }

float GaragePurchase::Floor(const CarModel& car, Stat stat) { return car.*FieldsOf(stat).floor; }

float GaragePurchase::Ceiling(const CarModel& car, Stat stat) { return car.*FieldsOf(stat).ceiling; }

float GaragePurchase::Step(const CarModel& car, Stat stat) {
    // With a floor of 100 and a ceiling of 200, torque rises by 10 a step and handling by 25.
    return (Ceiling(car, stat) - Floor(car, stat)) / FieldsOf(stat).stepsAcross;
}

bool GaragePurchase::AtCeiling(const CarModel& car, Stat stat) { return Value(car, stat) >= Ceiling(car, stat); }

float GaragePurchase::Level(const CarModel& car, Stat stat) {
    const float low = Floor(car, stat);
    const float high = Ceiling(car, stat);
    // A stat with no range would divide by zero, so it reads as full. A value of 150 between 100
    // and 200 gives 0.5.
    return high > low ? (Value(car, stat) - low) / (high - low) : 1.0f;
}

int GaragePurchase::StepsToCeiling(const CarModel& car, Stat stat) {
    const float step = Step(car, stat);
    // A step of zero would never bring the value to the ceiling, and the loop below would not end.
    if (step <= 0.0f) return 0;
    // Added up step by step as the garage adds them, so the count matches what it sells.
    int steps = 0;
    const float ceiling = Ceiling(car, stat);
    // From 195 with a step of 10 and a ceiling of 200 this counts one step, which ends at 205.
    for (float value = Value(car, stat); value < ceiling; value += step) ++steps;
    return steps;
}

int32_t GaragePurchase::FullUpgradePrice(const CarModel& car) {
    int steps = 0;
    for (const Stat stat : kStats) steps += StepsToCeiling(car, stat);
    return steps * UpgradePrice(car);
}

GaragePurchase::Sale GaragePurchase::BuyCar(const CarModel& car, bool owned, int32_t money) {
    const int32_t price = CarPrice(car);
    if (owned) return {Verdict::Owned, price, money};
    if (!Covers(money, price)) return {Verdict::NoMoney, price, money};
    return Sold(price, money);
}

GaragePurchase::Sale GaragePurchase::Paint(CarModel& car, Color color, int32_t money) {
    const int32_t price = PaintPrice(car);
    if (!Covers(money, price)) return {Verdict::NoMoney, price, money};
    car.m_currentCarColor = color;
    return Sold(price, money);
}

GaragePurchase::Sale GaragePurchase::Upgrade(CarModel& car, Stat stat, int32_t money) {
    const int32_t price = UpgradePrice(car);
    if (!Covers(money, price)) return {Verdict::NoMoney, price, money};
    if (AtCeiling(car, stat)) return {Verdict::AtCeiling, price, money};
    car.*FieldsOf(stat).value += Step(car, stat);
    return Sold(price, money);
}
