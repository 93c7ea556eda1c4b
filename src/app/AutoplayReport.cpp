/*
 * Turns a finished or interrupted autoplay report into readable text and into JSON. Print writes a
 * block for each level, then the saves around the run, then one closing line that tells success
 * from an early stop. ResultsJson walks the same levels and cars but keeps the seed, the paint and
 * both saves of each race, which the text leaves out. Both number the places from the order of the
 * cars, so that list must already be in finishing order.
 */
#include "app/AutoplayReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

void PrintSave(const char* when, const AutoplayReport::Save& save, std::ostream& out) {
    // snprintf bounds each write by the buffer's size, so a longer line is cut and never overruns
    // it.
    char line[128];
    std::snprintf(line, sizeof line, "  save %s: money %d, level %d (next level scene %d)\n", when, save.money,
                  save.lvlCount, save.lvlIndex);
    out << line;
}

void PrintLevel(const AutoplayReport::Level& level, std::ostream& out) {
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: level scene %d, route %.0f m, %d checkpoints%s\n", level.scene,
                  level.routeLength, level.checkpoints, level.lost ? " (lost, raced again)" : "");
    out << line;
    const AutoplayReport::CarAtStart& start = level.carAtStart;
    std::snprintf(line, sizeof line, "  your car: %s, torque %.0f, top speed %.0f km/h, grip %.2f\n",
                  start.name.c_str(), start.torque, start.topSpeed, start.wheelStiffness);
    out << line;
    std::snprintf(line, sizeof line, "  %-5s %-20s %s\n", "place", "car", "finish time");
    out << line;
    // Only finishers advance the place: finished, not finished, finished prints 1, -, 2.
    int place = 0;
    for (const AutoplayReport::Car& car : level.cars) {
        // The padding to 20 columns counts the mark too, so it is joined to the name before
        // formatting.
        const std::string name = car.name + (car.player ? " (you)" : "");
        if (car.finished)
            std::snprintf(line, sizeof line, "  %-5d %-20s %7.2f s\n", ++place, name.c_str(), car.time);
        else
            std::snprintf(line, sizeof line, "  %-5s %-20s not finished: %.0f m along the route, checkpoint %d\n",
                          "-", name.c_str(), car.distance, car.checkpoint);
        out << line;
    }
    for (const AutoplayReport::Purchase& bought : level.purchases) {
        std::snprintf(line, sizeof line, "  garage: bought %s for %s at %d\n", bought.what.c_str(), bought.car.c_str(),
                      bought.price);
        out << line;
    }
}

}  // namespace

// A lost race has its own entry beside the one that repeats it, so entries of lost, won, won count
// as 2 levels.
int AutoplayReport::LevelsPlayed() const {
    return static_cast<int>(std::count_if(levels.begin(), levels.end(), [](const Level& l) { return !l.lost; }));
}

void AutoplayReport::Print(const AutoplayReport& report, std::ostream& out) {
    for (const Level& level : report.levels) PrintLevel(level, out);
    // front() and back() need at least one level. The first level's before and the last level's
    // after together span the whole run.
    if (!report.levels.empty()) {
        PrintSave("before", report.levels.front().before, out);
        const Level& last = report.levels.back();
        // The after save is printed only once the garage was reached; a run that ends at the place
        // screen shows the before line alone.
        if (last.reachedGarage) PrintSave("after ", last.after, out);
    }
    char line[128];
    if (report.done) {
        std::snprintf(line, sizeof line, "autoplay: %d of %d levels played to the %s\n",
                      report.LevelsPlayed(), report.levelsWanted,
                      report.untilPlaceScreen ? "place screen" : "garage");
        out << line;
    } else {
        // An empty reason means that nothing recorded why the run stopped, so a general one is
        // printed.
        out << "autoplay: stopped short: " << (report.stopped.empty() ? "the run ended first" : report.stopped)
            << "\n";
    }
}

namespace {

// The library reads a brace list of pairs that each start with a string as an object, not as an
// array.
nlohmann::json SaveJson(const AutoplayReport::Save& save) {
    return {{"money", save.money}, {"lvlIndex", save.lvlIndex}, {"lvlCount", save.lvlCount}};
}

}  // namespace

// Every race entry carries the same seed, so one can be read without the rest of the run.
std::string AutoplayReport::ResultsJson(const AutoplayReport& report, uint64_t seed) {
    // Made an array explicitly: a default json value is null, and a report with no levels must
    // still give [].
    nlohmann::json races = nlohmann::json::array();
    for (const Level& level : report.levels) {
        nlohmann::json cars = nlohmann::json::array();
        int place = 0;
        for (const Car& car : level.cars) {
            nlohmann::json entry = {{"car", car.name}, {"player", car.player}, {"finished", car.finished}};
            // The keys depend on the outcome: a finisher has place and finishTime, the others
            // distance and checkpoint. A reader must look at finished first.
            if (car.finished) {
                entry["place"] = ++place;
                entry["finishTime"] = car.time;
            } else {
                entry["distance"] = car.distance;
                entry["checkpoint"] = car.checkpoint;
            }
            cars.push_back(std::move(entry));
        }
        const CarAtStart& start = level.carAtStart;
        const nlohmann::json playerCar = {{"car", start.name},
                                          {"torque", start.torque},
                                          {"topSpeed", start.topSpeed},
                                          {"wheelStiffness", start.wheelStiffness},
                                          {"paint", start.paint}};
        nlohmann::json purchases = nlohmann::json::array();
        for (const Purchase& bought : level.purchases)
            purchases.push_back({{"bought", bought.what}, {"car", bought.car}, {"price", bought.price}});
        // The cars and purchases arrays are moved, not copied, which is fine because each pass of
        // the loop makes new ones. The after key is present in every entry, as null when the
        // garage was not reached.
        races.push_back({{"level", level.scene},
                         {"seed", seed},
                         {"lost", level.lost},
                         {"cars", std::move(cars)},
                         {"playerCarAtStart", playerCar},
                         {"garagePurchases", std::move(purchases)},
                         {"before", SaveJson(level.before)},
                         {"after", level.reachedGarage ? SaveJson(level.after) : nlohmann::json(nullptr)}});
    }
    // An indent of 1 puts each value on its own line, one space deeper per level.
    return races.dump(1);
}
